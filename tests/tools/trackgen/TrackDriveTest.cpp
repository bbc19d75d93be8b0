// A car on four wheel colliders laps a generated circuit from its model file: the road, kerbs and run-off as
// mesh colliders, the barriers too. A plain follower steers at a point ahead on the drivers' path and holds
// the corner speeds of the race data. It must go round without leaving the road, hitting a barrier or
// falling through, and be slow in the hairpin and fast on the straights.

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Model.h"
#include "tests/engine/physics/CarRig.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/tools/trackgen/TestCircuits.h"
#include "tools/trackgen/Track.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

// The model is loaded through the renderer's importer (on its null back end), as the game loads it.
class TrackDriveTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Physics::Reset();
    }
    void TearDown() override {
        RenderTest::TearDown();
        Physics::Reset();
    }
};

// The drivers' path as the race follows it: a closed uniform Catmull-Rom spline through the waypoints.
struct Route {
    const TrackGen::RoutePath& path;
    std::vector<float> at;  // distance at each waypoint

    explicit Route(const TrackGen::RoutePath& p) : path(p) {
        float sum = 0;
        for (size_t i = 0; i < p.waypoints.size(); ++i) {
            at.push_back(sum);
            sum += Vector3::Distance(p.waypoints[i].position,
                                     p.waypoints[(i + 1) % p.waypoints.size()].position);
        }
        at.push_back(sum);
    }
    float Length() const { return at.back(); }
    Vector3 Position(float s, float* speed = nullptr) const {
        const size_t n = path.waypoints.size();
        s -= Length() * std::floor(s / Length());
        const size_t i =
            std::min(n - 1, static_cast<size_t>(std::upper_bound(at.begin(), at.end(), s) - at.begin()) - 1);
        const float t = (s - at[i]) / (at[i + 1] - at[i]);
        auto p = [&](size_t k) { return path.waypoints[(i + n + k - 1) % n].position; };
        const Vector3 p0 = p(0), p1 = p(1), p2 = p(2), p3 = p(3);
        if (speed)
            *speed =
                path.waypoints[i].speed + (path.waypoints[(i + 1) % n].speed - path.waypoints[i].speed) * t;
        return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (t * t) +
                (p1 * 3 - p0 - p2 * 3 + p3) * (t * t * t)) *
               0.5f;
    }
    // The distance of the route point nearest to `p`, searched a little either side of `guess`.
    float Nearest(Vector3 p, float guess) const {
        float best = guess, bestDistance = 1e30f;
        for (float s = guess - 20; s <= guess + 40; s += 0.5f) {
            const Vector3 d = Position(s) - p;
            const float q = d.x * d.x + d.z * d.z;
            if (q < bestDistance) {
                bestDistance = q;
                best = s;
            }
        }
        return best;
    }
};

class TrackDrive : public TrackDriveTest, public ::testing::WithParamInterface<Testing::Shape> {};

TEST_P(TrackDrive, ACarLapsTheCircuitAtItsCornerSpeeds) {
    const Testing::TestCircuit circuit = Testing::MakeTestCircuit(2, GetParam());
    const TrackGen::Track track = TrackGen::BuildTrack(circuit.line);
    std::string error;
    ASSERT_TRUE(TrackGen::WriteTrack(track, TempDir().string(), "circuit", error)) << error;
    LogCapture quiet;
    const auto model = Model::Load(TempDir() / "circuit.glb", error);
    ASSERT_TRUE(model) << error;
    GameObject& scene = Instantiate(model->Root());
    for (const char* node :
         {"Surface_MainRoad", "Surface_RoadSide", "Surface_Sand", "Surface_Ground", "Walls"}) {
        Transform* t = scene.GetTransform().Find(node);
        ASSERT_NE(t, nullptr) << node;
        // As the game gives them: a collider of the node's meshes and of its drawn tiles below.
        t->GetGameObject().AddComponent<MeshCollider>();
    }

    const TrackGen::StartPlace& pole = track.paths.grid[0];
    const Testing::CarRig car = Testing::CarRig::Make(
        "Car", pole.position + Vector3{0, Testing::CarRig::RideHeight - 0.4f, 0}, pole.rotation);
    const Route route(track.paths.driver);
    float progress = route.Nearest(car.body->Position(), 0) - 30;
    const float finish = progress + route.Length();
    float top = 0, worstSide = 0, lowest = 1e9f, hairpinSpeed = 1e9f, highest = -1e9f;
    int airborne = 0, steps = 0;
    const auto& layout = track.layout;
    const int limit = static_cast<int>(route.Length() / 12.0f / 0.02f);
    for (; steps < limit && progress < finish; ++steps) {
        const Vector3 at = car.body->Position();
        progress = route.Nearest(at, progress);
        float target = 0;
        route.Position(progress, &target);
        const float v = car.ForwardSpeed();
        // Steer at a point ahead, as a bicycle would reach it.
        const Vector3 aim = route.Position(progress + 6 + 0.35f * std::max(v, 0.0f)) - at;
        const Transform& frame = car.root->GetTransform();
        const float x = Vector3::Dot(aim, frame.Right()), z = Vector3::Dot(aim, frame.Forward());
        const float ahead = std::max(1.0f, std::sqrt(x * x + z * z));
        car.Steer(std::clamp(std::atan(2 * 2.7f * x / (ahead * ahead)) * 57.3f, -35.0f, 35.0f));
        // Up to 200 kW at the rear wheels, short of spinning them; brakes short of locking.
        const float drive = std::min(700.0f, 200000.0f * Testing::CarRig::Radius / std::max(v, 1.0f) * 0.5f);
        if (v < target) {
            car.Motor(std::clamp((target - v) * 800, 0.0f, drive));
            car.Brakes(0, 0);
        } else {
            car.Motor(0);
            const float brake = std::clamp((v - target) * 600, 0.0f, 1200.0f);
            car.Brakes(brake, brake * 0.55f);
        }
        RunFrames(1, 0.02);

        top = std::max(top, v);
        int grounded = 0;
        for (const WheelCollider* w : car.wheels)
            grounded += w->IsGrounded() ? 1 : 0;
        airborne += grounded < 2 ? 1 : 0;
        // Where the car is across the road, against its own cross-section.
        const TrackGen::LayoutSample* near = &layout.samples[0];
        float best = 1e30f;
        for (const auto& s : layout.samples) {
            const Vector3 d = s.centre - at;
            const float q = d.x * d.x + d.z * d.z + (std::abs(d.y) > 4 ? 1e6f : 0.0f);
            if (q < best) {
                best = q;
                near = &s;
            }
        }
        const float across = Vector3::Dot(at - near->centre, near->right);
        const int side = across < 0 ? 0 : 1;
        worstSide = std::max(worstSide, std::abs(across) - near->halfWidth[side]);
        lowest = std::min(lowest, at.y - near->centre.y);
        highest = std::max(highest, at.y - pole.position.y);
        for (const auto& [hx, hz] : circuit.hairpins) {
            if (std::hypot(at.x - hx, at.z - hz) < 8)
                hairpinSpeed = std::min(hairpinSpeed, car.body->Velocity().Magnitude());
        }
    }
    const float seconds = static_cast<float>(steps) * 0.02f;
    RecordProperty("lap_seconds", std::to_string(seconds));
    const std::string hairpin = circuit.hairpins.empty()
                                    ? std::string("no hairpin")
                                    : std::to_string(hairpinSpeed) + " m/s in the hairpin";
    std::printf(
        "lap of %.0f m in %.1f s (mean %.1f m/s, top %.1f m/s), %s, widest %.2f m past the road edge, %d "
        "steps with fewer than two wheels down\n",
        route.Length(), seconds, route.Length() / seconds, top, hairpin.c_str(), worstSide, airborne);
    EXPECT_GE(progress, finish) << "a whole lap within " << limit * 0.02f << " s";
    EXPECT_LT(worstSide, 1.0f) << "on the road, the kerbs at most";
    EXPECT_GT(lowest, -0.2f) << "never below the road";
    EXPECT_LT(airborne, 25);
    EXPECT_GT(top, 38.0f);
    if (!circuit.hairpins.empty()) {
        EXPECT_LT(hairpinSpeed, 13.0f);
    }
    if (!track.layout.bridges.empty()) {
        EXPECT_GT(highest, 6.0f) << "over the bridge";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TrackDrive,
                         ::testing::Values(Testing::Shape::Fingers, Testing::Shape::FigureOfEight,
                                           Testing::Shape::Blob));

}  // namespace
