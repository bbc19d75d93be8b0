/*
 * Builds small routes from waypoint objects and checks what Path answers about them: lengths,
 * wrapping, interpolated waypoint values, nearest samples and the static list of live paths.
 * MakePath fills a path while its object is inactive and then activates it, and the tests read the
 * results straight away, with no frame run in between. Most routes are a square with 100 m sides,
 * so the expected distances can be worked out by hand.
 */
#include "game/race/ai/Path.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Tarvik::Path;

class PathTest : public Testing::RuntimeTest {
protected:
    // A path through points, its waypoints carrying the given per-point values; created active.
    static Path& MakePath(const std::vector<Vector3>& points, bool looped, bool overtakes = true,
                          const std::vector<float>& speeds = {}) {
        auto& root = GameObject::Create("Path");
        // The object stays inactive until the flags and waypoints are in place. Distances and
        // clamped factors are expected right after activation, so activating earlier would risk
        // preparing an empty route.
        root.SetActive(false);
        auto& path = root.AddComponent<Path>();
        path.LoopedPath = looped;
        path.UseOvertakes = overtakes;
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto& point = GameObject::Create("P" + std::to_string(i));
            point.GetTransform().SetParent(&root.GetTransform(), false);
            point.GetTransform().SetPosition(points[i]);
            Path::WaypointData w;
            w.Point = &point;
            // Values that grow with the index make interpolation checkable: waypoint 1 carries 2,
            // 2 and 10, waypoint 2 carries 3, 4 and 20.
            w.OvertakeZoneLeft = 1.0f + i;
            w.OvertakeZoneRight = 2.0f * i;
            // A list shorter than the points leaves the remaining waypoints at the neutral factor
            // 1.
            w.SpeedMultiplier = i < speeds.size() ? speeds[i] : 1.0f;
            w.TurnPredictionPointMultiplier = 10.0f * i;
            path.Waypoints.push_back(w);
        }
        root.SetActive(true);
        return path;
    }
    // Open, the four corners give 300 m; looped, the closing side back to the first corner makes
    // it 400.
    static std::vector<Vector3> Square() { return {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}; }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(PathTest, LoopedAndOpenSquaresMeasureAndWrapTheirDistances) {
    auto& looped = MakePath(Square(), true);
    EXPECT_TRUE(looped.Inited());
    // A looped path has one entry more than it has waypoints: the last, 400, is where the lap
    // closes.
    EXPECT_EQ(looped.Distances, (std::vector<float>{0, 100, 200, 300, 400}));
    EXPECT_FLOAT_EQ(looped.Length(), 400);
    EXPECT_FLOAT_EQ(looped.LengthAllLaps(), 400);
    // Distances wrap by the lap length: 450 - 400 = 50 and -50 + 400 = 350.
    ExpectNear(looped.GetRoutePosition(450), looped.GetRoutePosition(50));
    ExpectNear(looped.GetRoutePosition(-50), looped.GetRoutePosition(350));
    ExpectNear(looped.GetRoutePosition(400), {0, 0, 0});
    looped.SetLapsCount(3);
    EXPECT_FLOAT_EQ(looped.LengthAllLaps(), 1200);

    auto& open = MakePath(Square(), false);
    EXPECT_EQ(open.Distances, (std::vector<float>{0, 100, 200, 300}));
    EXPECT_FLOAT_EQ(open.Length(), 300);
    // An open path clamps instead of wrapping: 1000 rests at the last point and -20 at the first.
    ExpectNear(open.GetRoutePosition(300), {0, 0, 100});
    ExpectNear(open.GetRoutePosition(1000), {0, 0, 100});
    ExpectNear(open.GetRoutePosition(-20), {0, 0, 0});
    open.SetLapsCount(3);  // driven once, whatever the laps
    EXPECT_FLOAT_EQ(open.LengthAllLaps(), 300);

    // Each waypoint is on the curve at its own distance; the curve passes between them smoothly.
    for (auto* path : {&looped, &open})
        for (int i = 0; i < 4; ++i)
            ExpectNear(path->GetRoutePosition(path->Distances[i]), Square()[i]);
}

TEST_F(PathTest, RoutePointsInterpolateTheWaypointValuesAndFaceAlongTheRoute) {
    auto& path = MakePath(Square(), true);
    const auto p = path.GetRoutePoint(150);  // halfway between waypoints 1 and 2
    // Left zone (2 + 3) / 2, right zone (2 + 4) / 2, prediction factor (10 + 20) / 2.
    EXPECT_FLOAT_EQ(p.OvertakeZoneLeft, 2.5f);
    EXPECT_FLOAT_EQ(p.OvertakeZoneRight, 3);
    EXPECT_FLOAT_EQ(p.TurnPredictionPointMultiplier, 15);
    EXPECT_NEAR(p.Direction.z, 1, 0.05f);  // heading up the second side
    EXPECT_NEAR(p.Direction.Magnitude(), 1, 1e-4f);

    // Without overtakes the zones read 0 while the driver factors still interpolate.
    auto& plain = MakePath(Square(), true, false);
    const auto q = plain.GetRoutePoint(150);
    EXPECT_EQ(q.OvertakeZoneLeft, 0);
    EXPECT_EQ(q.OvertakeZoneRight, 0);
    EXPECT_FLOAT_EQ(q.TurnPredictionPointMultiplier, 15);

    // At the end of an open path the direction cannot be told.
    auto& open = MakePath(Square(), false);
    // The missing direction is an exact zero vector, which a caller must test for before turning
    // anything along it. One metre earlier the direction is still usable.
    EXPECT_EQ(open.GetRoutePoint(300).Direction.SqrMagnitude(), 0);
    EXPECT_GT(open.GetRoutePoint(299).Direction.SqrMagnitude(), 0.9f);
}

TEST_F(PathTest, SpeedFactorsAreClampedAtCreation) {
    auto& path = MakePath(Square(), true, true, {3, -1, 0.5f, 2});
    // The factors are held within 0 and 2: 3 drops to 2, -1 rises to 0 and 0.5 stays.
    EXPECT_EQ(path.Waypoints[0].SpeedMultiplier, 2);
    EXPECT_EQ(path.Waypoints[1].SpeedMultiplier, 0);
    EXPECT_EQ(path.Waypoints[2].SpeedMultiplier, 0.5f);
    // Halfway between the clamped 2 and 0 of the first two waypoints.
    EXPECT_FLOAT_EQ(path.GetRoutePoint(50).SpeedMultiplier, 1);
}

TEST_F(PathTest, NearestPointSamplesFromTheStartByTheStep) {
    auto& path = MakePath({{0, 0, 0}, {12, 0, 0}}, false);
    EXPECT_FLOAT_EQ(path.Length(), 12);
    // 12 m is not sampled with a 5 m step: the nearest sample to the end is 10.
    ExpectNear(path.GetNearesPoint({13, 0, 0}, 5).Position, path.GetRoutePosition(10));
    // The samples lie at 0, 5 and 10 m; x = 6 is 1 m from the second and 4 m from the third.
    ExpectNear(path.GetNearesPoint({6, 0, 3}, 5).Position, path.GetRoutePosition(5));
    ExpectNear(path.GetNearesPoint({-4, 0, 0}, 5).Position, {0, 0, 0});
}

TEST_F(PathTest, TheRegistryForgetsDestroyedPathsAndNamesTheFirstOfTheScene) {
    auto& first = MakePath(Square(), true);
    auto& second = MakePath(Square(), true);
    EXPECT_EQ(Path::FirstPath(), &first);
    // Immediate destruction matters here: the registry must have dropped both paths before the
    // third one is made, as no frame runs in between.
    Engine::DestroyImmediate(&first.GetGameObject());
    Engine::DestroyImmediate(&second.GetGameObject());
    auto& third = MakePath(Square(), true);
    EXPECT_EQ(Path::FirstPath(), &third);
    EXPECT_EQ(Path::AIPaths().size(), 1u);
    // Moving a waypoint later does not move the cached route.
    third.Waypoints[1].Point->GetTransform().SetPosition({500, 0, 0});
    ExpectNear(third.GetRoutePosition(100), {100, 0, 0});
}

}  // namespace
