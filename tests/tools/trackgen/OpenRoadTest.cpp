// A road from a start to a finish: progress is measured from the start line to the finish line only, the
// drivers' line runs from behind the grid to a stop well past the finish and short of the road's end, both
// ends are closed by a barrier, and the layout file beside a centre line says what the line cannot.

#include "tools/trackgen/Track.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TrackGen;
using Engine::Vector3;

namespace {

// An S-bending road of about 900 m, 14 m wide, climbing 6 m.
CentreLine Winding() {
    CentreLine line;
    for (int i = 0; i <= 150; ++i) {
        const float z = 5.0f * static_cast<float>(i);
        line.points.push_back({60.0f * std::sin(z / 120.0f), z, 7, 7, 6.0f * z / 750.0f});
    }
    return line;
}

// Distance along the ray to the triangle, or -1 when it misses.
float RayHitsTriangle(Vector3 from, Vector3 direction, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 ab = b - a, ac = c - a;
    const Vector3 p = Vector3::Cross(direction, ac);
    const float det = Vector3::Dot(ab, p);
    if (std::abs(det) < 1e-8f)
        return -1;
    const Vector3 t = from - a;
    const float u = Vector3::Dot(t, p) / det;
    const Vector3 q = Vector3::Cross(t, ab);
    const float v = Vector3::Dot(direction, q) / det;
    if (u < 0 || v < 0 || u + v > 1)
        return -1;
    return Vector3::Dot(ac, q) / det;
}

float Along(const Vector3& p, const LayoutSample& at) {
    return Vector3::Dot(p - at.centre, at.forward);
}

TEST(OpenRoad, RunsFromTheStartLineToTheFinishWithRoomBeforeAndAfter) {
    TrackSettings settings;
    settings.layout.looped = false;
    const CentreLine line = Winding();
    const Track track = BuildTrack(line, settings);
    const TrackLayout& layout = track.layout;
    ASSERT_FALSE(layout.looped);
    ASSERT_GT(layout.samples.size(), 100u);
    const Vector3 first{line.points.front().x, line.points.front().height, line.points.front().z};
    const Vector3 last{line.points.back().x, line.points.back().height, line.points.back().z};
    EXPECT_NEAR(layout.begin, -settings.layout.runUp, 3.0f);
    EXPECT_NEAR(layout.end - layout.length, settings.layout.runOut, 3.0f);

    // Progress: an open path from the start line (the line's first point) to its last point.
    const RoutePath& positioning = track.paths.positioning;
    ASSERT_FALSE(positioning.looped);
    EXPECT_LT((positioning.waypoints.front().position - first).Magnitude(), 1.5f);
    EXPECT_LT((positioning.waypoints.back().position - last).Magnitude(), 2.0f);
    EXPECT_FLOAT_EQ(track.paths.trackDistance, positioning.Length());
    float surveyed = 0;
    for (size_t i = 1; i < line.points.size(); ++i)
        surveyed +=
            std::hypot(line.points[i].x - line.points[i - 1].x, line.points[i].z - line.points[i - 1].z);
    EXPECT_NEAR(positioning.Length(), surveyed, 0.02f * surveyed);

    // The grid stands behind the start line, on the road.
    const LayoutSample start = SampleAt(layout, 0);
    for (const StartPlace& place : track.paths.grid) {
        EXPECT_LT(Along(place.position, start), -2.0f);
        EXPECT_GT(Along(place.position, layout.samples.front()), 2.0f)
            << "a grid place beyond the road's end";
    }

    // The drivers' line: open, from behind the last grid place to 50 m and more past the finish, where it
    // comes down to a stop, with every speed reachable by the braking it assumes.
    const RoutePath& driver = track.paths.driver;
    ASSERT_FALSE(driver.looped);
    const LayoutSample finish = SampleAt(layout, layout.length);
    EXPECT_LT(Along(driver.waypoints.front().position, start),
              Along(track.paths.grid.back().position, start));
    EXPECT_GT(Along(driver.waypoints.back().position, finish), 50.0f);
    EXPECT_LT(Along(driver.waypoints.back().position, layout.samples.back()), -20.0f)
        << "the drivers would stop against the barrier at the road's end";
    EXPECT_LE(driver.waypoints.back().speed, track.paths.settings.stopSpeed + 0.01f);
    for (size_t i = 0; i + 1 < driver.waypoints.size(); ++i) {
        const Waypoint& a = driver.waypoints[i];
        const Waypoint& b = driver.waypoints[i + 1];
        const float ds = (b.position - a.position).Magnitude();
        EXPECT_LE(a.speed * a.speed,
                  b.speed * b.speed + 2 * track.paths.settings.braking * ds * 1.01f + 0.01f)
            << "braking at " << i;
    }

    // A barrier across each end of the road: a car running on along the centre line meets it.
    const SceneNode* walls = track.scene.Find("Walls");
    ASSERT_NE(walls, nullptr);
    for (const LayoutSample* end : {&layout.samples.front(), &layout.samples.back()}) {
        const float away = end == &layout.samples.front() ? -1.0f : 1.0f;
        const Vector3 from = end->centre - end->forward * (away * 5.0f) + Vector3{0, 0.5f, 0};
        const Vector3 direction = end->forward * away;
        bool closed = false;
        for (const MeshPart& part : walls->parts) {
            for (size_t k = 0; k + 2 < part.indices.size(); k += 3) {
                const float hit =
                    RayHitsTriangle(from, direction, part.positions[part.indices[k]],
                                    part.positions[part.indices[k + 1]], part.positions[part.indices[k + 2]]);
                closed = closed || (hit > 0 && hit < 10);
            }
        }
        EXPECT_TRUE(closed) << "the road ends open at s = " << end->s;
    }
}

TEST(OpenRoad, TheLayoutFileSaysLoopWidthKindAndDressingAndRefusesWhatItDoesNotKnow) {
    TrackSettings settings;
    std::string error;
    ASSERT_TRUE(ParseLayoutFile(
        R"({"Looped": false, "Width": 15, "Kind": "drift", "Dressing": "harbour", "Seed": 7, "RunOut": 200})",
        "Pier.layout.json", settings, error))
        << error;
    EXPECT_FALSE(settings.layout.looped);
    EXPECT_EQ(settings.layout.width, 15.0f);
    EXPECT_EQ(settings.paths.kind, LayoutKind::drift);
    EXPECT_EQ(settings.dressing.style, DressingStyle::harbour);
    EXPECT_EQ(settings.dressing.seed, 7u);
    EXPECT_EQ(settings.layout.runOut, 200.0f);

    // A width set by the file holds along the whole road.
    const Track track = BuildTrack(Winding(), settings);
    for (const LayoutSample& x : track.layout.samples)
        EXPECT_NEAR(x.halfWidth[0] + x.halfWidth[1], 15.0f, 0.01f);

    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{R"({"Loop": true})", "Pier.layout.json: Loop: unknown key"},
                          Case{R"({"Width": 3})", "Pier.layout.json: Width: must be a number from 6 to 40"},
                          Case{R"({"Kind": "rally"})", "Pier.layout.json: Kind: must be"},
                          Case{R"({"Looped": 1})", "Pier.layout.json: Looped: must be true or false"},
                          Case{R"([1, 2])", "Pier.layout.json: not a JSON object"}}) {
        TrackSettings unchanged;
        error.clear();
        EXPECT_FALSE(ParseLayoutFile(c.text, "Pier.layout.json", unchanged, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
