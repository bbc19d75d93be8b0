// The generator on circuits at the limits a surveyed circuit may reach, checked as a race would meet them:
// nothing of one leg overlaps another, barriers stay off the road, the paths lie on the road, the lengths
// agree, drivers slow for hairpins, and the grid stands on the road behind the line.

#include "tests/tools/trackgen/TestCircuits.h"
#include "tools/trackgen/Track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace TrackGen;
using Engine::Vector2;
using Engine::Vector3;

namespace {

TEST(CentreLine, ReadsRowsCommentsAndAnOptionalHeight) {
    std::string error;
    const auto line = ParseCentreLine(
        "# x_m,y_m,w_tr_right_m,w_tr_left_m\r\n"
        "0,0,5,4.5\r\n"
        "\n"
        "  10.5 , 0 , 5 , 4.5   # a comment after the numbers\n"
        "10,10,5,4\n"
        "0,10,5,4",
        "t.csv", error);
    ASSERT_TRUE(line) << error;
    ASSERT_EQ(line->points.size(), 4u);
    EXPECT_FLOAT_EQ(line->points[1].x, 10.5f);
    EXPECT_FLOAT_EQ(line->points[1].widthRight, 5);
    EXPECT_FLOAT_EQ(line->points[1].widthLeft, 4.5f);
    EXPECT_FLOAT_EQ(line->points[3].z, 10);
    EXPECT_FLOAT_EQ(line->points[3].height, 0);
    const auto high = ParseCentreLine("0,0,5,5,2\n9,0,5,5,2.5\n9,9,5,5,3\n0,9,5,5,1\n", "h.csv", error);
    ASSERT_TRUE(high) << error;
    EXPECT_FLOAT_EQ(high->points[1].height, 2.5f);
}

TEST(CentreLine, RefusesAMalformedRowWithItsLineNumber) {
    const std::string good = "0,0,5,5\n100,0,5,5\n100,100,5,5\n0,100,5,5\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"# header\n0,0,5,5\n10,x,5,5\n", "c.csv:3: y_m \"x\" is not a number"},
        {"0,0,5\n", "c.csv:1: 3 columns where 4 or 5 are needed"},
        {"0,0,5,5,1,2\n", "c.csv:1: more than 5 columns"},
        {good + "5,5,0,5\n", "c.csv:5: the widths must be above 0 m"},
        {"0,0,5,5\n\n1,1,5,5,3\n", "c.csv:3: 5 columns after rows of 4"},
        {"0,0,5,5\n1,1,,5\n", "c.csv:2: w_tr_right_m \"\" is not a number"},
        {"0,0,5,5\n1,1,5,nan\n", "c.csv:2: w_tr_left_m \"nan\" is not a number"},
        {"0,0,5,5\n1,1,5,5\n", "c.csv: 2 points, a circuit needs 4 or more"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseCentreLine(c.text, "c.csv", error)) << c.text;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

// --- plan-view geometry for the checks ---

struct Segment2 {
    Vector2 a, b;
    float height;  // m, of its middle
    int loop;      // which outline
    size_t index;
};

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

bool Crosses(const Segment2& s, const Segment2& t) {
    const float d1 = Cross(s.b - s.a, t.a - s.a), d2 = Cross(s.b - s.a, t.b - s.a);
    const float d3 = Cross(t.b - t.a, s.a - t.a), d4 = Cross(t.b - t.a, s.b - t.a);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

Vector2 Plan(Vector3 v) {
    return {v.x, v.z};
}

// A closed outline on one side: the road edge, or the barrier's face plus `beyond` metres.
enum class Edge { Road, Barrier };
std::vector<Vector3> Outline(const TrackLayout& layout, int side, Edge edge, float beyond = 0) {
    std::vector<Vector3> out;
    for (const LayoutSample& x : layout.samples) {
        const float reach = (edge == Edge::Road ? x.halfWidth[side] : x.wall[side]) + beyond;
        out.push_back(x.At(LayoutSample::Sign(side) * reach));
    }
    return out;
}

// Crossings between outlines (a loop with itself too, but not between neighbouring segments).
struct Crossing {
    int loopA, loopB;
    Vector2 where;
};
// Outlines of a bridge and the road below it pass each other.
std::vector<Crossing> Crossings(const std::vector<std::vector<Vector3>>& loops, float passHeight) {
    std::vector<Segment2> segments;
    for (size_t l = 0; l < loops.size(); ++l) {
        const auto& p = loops[l];
        for (size_t i = 0; i < p.size(); ++i)
            segments.push_back({Plan(p[i]), Plan(p[(i + 1) % p.size()]),
                                0.5f * (p[i].y + p[(i + 1) % p.size()].y), static_cast<int>(l), i});
    }
    constexpr float cell = 20.0f;
    std::map<std::pair<int, int>, std::vector<size_t>> grid;
    for (size_t k = 0; k < segments.size(); ++k) {
        const Segment2& s = segments[k];
        for (int gx = static_cast<int>(std::floor(std::min(s.a.x, s.b.x) / cell));
             gx <= static_cast<int>(std::floor(std::max(s.a.x, s.b.x) / cell)); ++gx)
            for (int gz = static_cast<int>(std::floor(std::min(s.a.y, s.b.y) / cell));
                 gz <= static_cast<int>(std::floor(std::max(s.a.y, s.b.y) / cell)); ++gz)
                grid[{gx, gz}].push_back(k);
    }
    std::vector<Crossing> found;
    std::set<std::pair<size_t, size_t>> seen;
    for (const auto& [key, list] : grid) {
        for (size_t i = 0; i < list.size(); ++i) {
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Segment2& s = segments[list[i]];
                const Segment2& t = segments[list[j]];
                if (s.loop == t.loop) {
                    const size_t n = loops[static_cast<size_t>(s.loop)].size();
                    if ((s.index + 1) % n == t.index || (t.index + 1) % n == s.index)
                        continue;
                }
                if (std::abs(s.height - t.height) < passHeight && Crosses(s, t)) {
                    if (!seen.insert({std::min(list[i], list[j]), std::max(list[i], list[j])}).second)
                        continue;
                    found.push_back({s.loop, t.loop, s.a});
                }
            }
        }
    }
    return found;
}

// Where a point lies across the road: the nearest cross-section (a bridge's, not the road's below it), the
// sideways offset from its centre and the road's height there (between that cross-section and the next one
// towards the point).
struct Across {
    const LayoutSample* sample;
    float offset;
    float height;
};
Across Locate(const TrackLayout& layout, Vector3 p) {
    const auto& samples = layout.samples;
    size_t best = 0;
    float bestDistance = 1e30f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Vector3 d = samples[i].centre - p;
        const float distance =
            d.x * d.x + d.z * d.z + (std::abs(d.y) > layout.settings.passHeight ? 1e6f : 0.0f);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    const LayoutSample& x = samples[best];
    const float along = Vector3::Dot(p - x.centre, x.forward);
    const LayoutSample& other = samples[(best + (along >= 0 ? 1 : samples.size() - 1)) % samples.size()];
    const Vector2 gap = Plan(other.centre) - Plan(x.centre);
    const float span = std::sqrt(gap.x * gap.x + gap.y * gap.y);
    const float height = x.centre.y + (other.centre.y - x.centre.y) * std::min(1.0f, std::abs(along) / span);
    return {&x, Vector3::Dot(p - x.centre, x.right), height};
}
bool OnRoad(const TrackLayout& layout, Vector3 p, float margin) {
    const Across a = Locate(layout, p);
    return a.offset >= -a.sample->halfWidth[0] + margin && a.offset <= a.sample->halfWidth[1] - margin;
}

// The route as a race follows it: a uniform Catmull-Rom spline through the waypoints, closed.
Vector3 Route(const RoutePath& path, size_t segment, float t) {
    const size_t n = path.waypoints.size();
    auto p = [&](size_t k) { return path.waypoints[(segment + n + k - 1) % n].position; };
    const Vector3 p0 = p(0), p1 = p(1), p2 = p(2), p3 = p(3);
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (t * t) +
            (p1 * 3 - p0 - p2 * 3 + p3) * (t * t * t)) *
           0.5f;
}

using Testing::Shape;
struct Kind {
    unsigned seed;
    Shape shape;
};
void PrintTo(const Kind& k, std::ostream* out) {
    *out << (k.shape == Shape::FigureOfEight ? "crossing " : (k.shape == Shape::Blob ? "blob " : ""))
         << k.seed;
}

class GeneratedCircuit : public ::testing::TestWithParam<Kind> {};

TEST_P(GeneratedCircuit, MeetsWhatARaceNeeds) {
    const Testing::TestCircuit circuit = Testing::MakeTestCircuit(GetParam().seed, GetParam().shape);
    SCOPED_TRACE(circuit.description);
    ASSERT_GE(circuit.length, 2000.0f);
    ASSERT_LE(circuit.length, 7000.0f);
    for (size_t i = 0; i < circuit.line.points.size(); ++i) {
        const CentrePoint& p = circuit.line.points[i];
        ASSERT_GE(p.widthLeft + p.widthRight, Testing::kNarrowestRoad) << "row " << i;
    }
    const Track track = BuildTrack(circuit.line);
    const TrackLayout& layout = track.layout;
    ASSERT_GT(layout.samples.size(), 100u);
    for (const std::string& w : layout.warnings)
        ADD_FAILURE() << "a circuit within the limits needs no give: " << w;

    // No outline crosses another or itself: road edges, barrier faces and barrier backs.
    const float t = layout.settings.wallThickness;
    const std::vector<std::vector<Vector3>> outlines = {
        Outline(layout, 0, Edge::Road),       Outline(layout, 1, Edge::Road),
        Outline(layout, 0, Edge::Barrier),    Outline(layout, 1, Edge::Barrier),
        Outline(layout, 0, Edge::Barrier, t), Outline(layout, 1, Edge::Barrier, t),
    };
    const auto crossings = Crossings(outlines, layout.settings.passHeight);
    for (const Crossing& c : crossings)
        ADD_FAILURE() << "outlines " << c.loopA << " and " << c.loopB << " cross at " << c.where.x << ", "
                      << c.where.y;
    // Where the circuit crosses itself, one leg passes over the other with room for a car below the deck.
    EXPECT_EQ(layout.bridges.size(), (GetParam().shape == Shape::FigureOfEight) ? 1u : 0u);
    float lowest = 1e9f;
    for (const LayoutSample& a : layout.samples) {
        for (const LayoutSample& b : layout.samples) {
            const float apart = std::min(std::abs(a.s - b.s), layout.length - std::abs(a.s - b.s));
            const Vector2 d = Plan(a.centre) - Plan(b.centre);
            if (apart > 100 && d.x * d.x + d.y * d.y < 15 * 15)
                lowest = std::min(lowest, std::abs(a.centre.y - b.centre.y));
        }
    }
    if ((GetParam().shape == Shape::FigureOfEight)) {
        EXPECT_GT(lowest, 6.5f) << "bridge above the road below";
    }

    // With no crossing, a barrier lies wholly on or off the road: its first corner decides.
    for (int side = 0; side < 2; ++side)
        EXPECT_FALSE(
            OnRoad(layout, layout.samples[0].At(LayoutSample::Sign(side) * layout.samples[0].wall[side]), 0));
    // Every barrier corner keeps clear of the road of every leg, not just its own.
    float closest = 1e9f;
    for (const LayoutSample& x : layout.samples) {
        for (int side = 0; side < 2; ++side) {
            const Vector3 p = x.At(LayoutSample::Sign(side) * x.wall[side]);
            const Across a = Locate(layout, p);
            const float edge =
                a.offset < 0 ? -a.offset - a.sample->halfWidth[0] : a.offset - a.sample->halfWidth[1];
            closest = std::min(closest, edge);
        }
    }
    EXPECT_GE(closest, 0.25f) << "barrier to road edge";

    // Lengths: the positioning path as a race measures it, the track distance, and the surveyed length.
    const RacePaths& paths = track.paths;
    float chords = 0;
    const auto& wp = paths.positioning.waypoints;
    for (size_t i = 0; i < wp.size(); ++i)
        chords += Vector3::Distance(wp[i].position, wp[(i + 1) % wp.size()].position);
    EXPECT_NEAR(paths.trackDistance, chords, 0.01f);
    EXPECT_NEAR(paths.trackDistance, circuit.length, circuit.length * 0.01f);
    for (size_t i = 0; i < wp.size(); ++i) {
        const float gap = Vector3::Distance(wp[i].position, wp[(i + 1) % wp.size()].position);
        EXPECT_GT(gap, 9.0f);
        EXPECT_LT(gap, 20.0f);
    }
    EXPECT_LT(Vector3::Distance(wp[0].position, layout.samples[0].centre), 1.0f)
        << "waypoint 0 on the start line";

    // Both paths, followed as a race follows them, stay on the road, 0.5-1 m above it.
    for (const RoutePath* path : {&paths.positioning, &paths.driver}) {
        const float margin = path == &paths.driver ? 0.9f : 0.0f;
        int off = 0;
        for (size_t i = 0; i < path->waypoints.size(); ++i) {
            for (float f = 0; f < 1; f += 0.1f) {
                const Vector3 p = Route(*path, i, f);
                if (!OnRoad(layout, p, margin))
                    ++off;
                const float above = p.y - Locate(layout, p).height;
                EXPECT_GE(above, 0.4f);
                EXPECT_LE(above, 1.1f);
            }
        }
        EXPECT_EQ(off, 0) << (path == &paths.driver ? "drivers' path" : "positioning path")
                          << " off the road";
    }

    // Corner speeds: slow in the tight hairpins, fast on the straights, never more than braking allows.
    const auto& dw = paths.driver.waypoints;
    ASSERT_GT(dw.size(), 100u);
    for (const auto& [hx, hz] : circuit.hairpins) {
        const Waypoint* nearest = &dw[0];
        for (const Waypoint& w : dw) {
            if (std::hypot(w.position.x - hx, w.position.z - hz) <
                std::hypot(nearest->position.x - hx, nearest->position.z - hz))
                nearest = &w;
        }
        EXPECT_LT(nearest->speed, std::sqrt(0.9f * 9.81f * 14.0f)) << "hairpin at " << hx << ", " << hz;
        EXPECT_NEAR(nearest->speedMultiplier * 80.0f, nearest->speed, 0.01f);
    }
    const auto fastest =
        std::max_element(dw.begin(), dw.end(), [](auto& a, auto& b) { return a.speed < b.speed; });
    EXPECT_GT(fastest->speed, GetParam().shape == Shape::Blob ? 40.0f : 50.0f);
    for (size_t i = 0; i < dw.size(); ++i) {
        const Waypoint& a = dw[i];
        const Waypoint& b = dw[(i + 1) % dw.size()];
        const float ds = Vector3::Distance(a.position, b.position);
        EXPECT_LE(a.speed * a.speed, b.speed * b.speed + 2 * 6.0f * ds * 1.01f + 0.01f) << "braking at " << i;
        EXPECT_GE(a.speedMultiplier, 0.0f);
        EXPECT_LE(a.speedMultiplier, 1.0f);
        EXPECT_GE(a.overtakeZoneLeft, 0.0f);
        EXPECT_GE(a.overtakeZoneRight, 0.0f);
        // The swerve room ends 1.5 m short of each edge.
        const Across at = Locate(layout, a.position);
        EXPECT_NEAR(at.offset - a.overtakeZoneLeft, -at.sample->halfWidth[0] + 1.5f, 0.6f);
    }

    // The grid: on the road behind the start line, facing along it, pole first, apart from each other.
    ASSERT_GE(paths.grid.size(), 8u);
    Vector3 ahead = layout.samples[0].centre;  // the start line, then each place in turn
    for (size_t k = 0; k < paths.grid.size(); ++k) {
        const StartPlace& place = paths.grid[k];
        const Across a = Locate(layout, place.position);
        EXPECT_TRUE(OnRoad(layout, place.position, 0.95f)) << "grid place " << k;
        const Vector3 facing = place.rotation * Vector3::Forward();
        EXPECT_GT(Vector3::Dot(facing, a.sample->forward), 0.98f);
        EXPECT_GT(Vector3::Dot(ahead - place.position, a.sample->forward), 3.0f)
            << "grid place " << k << " behind";
        ahead = place.position;
        EXPECT_NEAR(place.position.y - a.height, 0.5f, 0.05f);
        for (size_t j = 0; j < k; ++j)
            EXPECT_GT(Vector3::Distance(place.position, paths.grid[j].position), 5.0f);
    }
}

// The tightest bend radius of the drivers' line within `near` metres of a plan point.
float TightestNear(const RoutePath& path, float x, float z, float near) {
    float tightest = 1e9f;
    for (const Waypoint& w : path.waypoints) {
        if (w.radius > 0 && std::hypot(w.position.x - x, w.position.z - z) < near)
            tightest = std::min(tightest, w.radius);
    }
    return tightest;
}

TEST(DriversLine, OpensHairpinsAndItsTargetsLeadTheBraking) {
    const Testing::TestCircuit circuit = Testing::MakeTestCircuit(2);
    ASSERT_FALSE(circuit.hairpins.empty());
    const TrackLayout layout = BuildLayout(circuit.line);
    PathSettings taut;
    taut.openingRounds = 0;
    const RacePaths hugging = BuildRacePaths(layout, taut);
    const RacePaths race = BuildRacePaths(layout);
    for (const auto& [hx, hz] : circuit.hairpins) {
        EXPECT_GT(TightestNear(race.driver, hx, hz, 20), TightestNear(hugging.driver, hx, hz, 20) + 0.5f)
            << "the line swings wide into the hairpin at " << hx << ", " << hz;
    }

    // A braking car lags behind its target: there the targets lie below the speeds, elsewhere on them.
    int leading = 0;
    const auto& w = race.driver.waypoints;
    for (size_t i = 0; i < w.size(); ++i) {
        const float target = w[i].speedMultiplier * race.settings.maxSpeed;
        EXPECT_LE(target, w[i].speed + 0.01f) << i;
        if (target < w[i].speed - 1)
            ++leading;
        if (w[(i + 1) % w.size()].speed >= w[i].speed) {
            EXPECT_NEAR(target, w[i].speed, 0.01f) << i;
        }
    }
    EXPECT_GT(leading, 10);
}

TEST(DriversLine, DriftLayoutsSlideThroughBendsFasterAndBrakeGently) {
    const Testing::TestCircuit circuit = Testing::MakeTestCircuit(3);
    const TrackLayout layout = BuildLayout(circuit.line);
    PathSettings driftSettings;
    driftSettings.kind = LayoutKind::drift;
    const RacePaths race = BuildRacePaths(layout);
    const RacePaths drift = BuildRacePaths(layout, driftSettings);
    ASSERT_EQ(race.driver.waypoints.size(), drift.driver.waypoints.size());
    EXPECT_GT(DriftCornerSpeed(20, driftSettings), std::sqrt(race.settings.grip * 9.81f * 20));
    EXPECT_EQ(DriftCornerSpeed(0, driftSettings), 2 * driftSettings.driftSpeed);
    const auto& d = drift.driver.waypoints;
    int faster = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        const Waypoint& a = d[i];
        const Waypoint& b = d[(i + 1) % d.size()];
        if (a.radius > 0 && a.radius < 60 && a.speed > race.driver.waypoints[i].speed + 1)
            ++faster;
        EXPECT_LE(a.speed, DriftCornerSpeed(a.radius, driftSettings) + 0.01f);
        const float ds = Vector3::Distance(a.position, b.position);
        EXPECT_LE(a.speed * a.speed, b.speed * b.speed + 2 * driftSettings.driftBraking * ds * 1.01f + 0.01f);
        // The drift drivers' top speed is their own: a multiplier of 1 stands for driftSpeed.
        EXPECT_NEAR(a.speedMultiplier, std::min(2.0f, a.speed / driftSettings.driftSpeed), 0.001f);
    }
    EXPECT_GT(faster, 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedCircuit,
                         ::testing::Values(Kind{1, Shape::Fingers}, Kind{2, Shape::Fingers},
                                           Kind{3, Shape::Fingers}, Kind{4, Shape::Fingers},
                                           Kind{5, Shape::Fingers}, Kind{6, Shape::Fingers},
                                           Kind{7, Shape::Fingers}, Kind{8, Shape::Fingers},
                                           Kind{9, Shape::Fingers}, Kind{10, Shape::Fingers},
                                           Kind{1, Shape::FigureOfEight}, Kind{2, Shape::FigureOfEight},
                                           Kind{3, Shape::FigureOfEight}, Kind{1, Shape::Blob},
                                           Kind{2, Shape::Blob}, Kind{3, Shape::Blob}, Kind{4, Shape::Blob}));

}  // namespace
