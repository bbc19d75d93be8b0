#include "game/race/ai/DriftAIControl.h"
#include "game/race/ai/RaceAIControl.h"

#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/race/TrackConfig.h"
#include "game/vehicle/ground/GroundDetection.h"
#include "tests/game/vehicle/DriveRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Testing::DriveRig;
using namespace Tarvik;

// A stadium circuit on the flat ground: two straights joined by half circles, driven anticlockwise seen
// from above, with waypoints every `spacing` metres and corner speeds from the grip and a braking pass.
struct Circuit {
    float straight = 150;
    float radius = 35;
    float spacing = 10;
    float grip = 1.0f;
    float maxSpeed = 80;     // the race tuning's top target speed
    float cornerFactor = 1;  // on the grip's corner speed: above 1 the car must slide through

    std::vector<Vector3> Points(std::vector<float>& radii) const {
        std::vector<Vector3> points;
        const float pi = 3.14159265f;
        auto add = [&](Vector3 p, float r) {
            points.push_back(p);
            radii.push_back(r);
        };
        const int straightSteps = static_cast<int>(straight / spacing);
        const int arcSteps = static_cast<int>(std::ceil(pi * radius / spacing));
        // Right side going +z, top arc to the left side, left side going -z, bottom arc back.
        for (int i = 0; i < straightSteps; ++i)
            add({radius, 0.5f, i * spacing}, 0);
        for (int i = 0; i < arcSteps; ++i) {
            const float a = pi * i / arcSteps;
            add({radius * std::cos(a), 0.5f, straight + radius * std::sin(a)}, radius);
        }
        for (int i = 0; i < straightSteps; ++i)
            add({-radius, 0.5f, straight - i * spacing}, 0);
        for (int i = 0; i < arcSteps; ++i) {
            const float a = pi + pi * i / arcSteps;
            add({radius * std::cos(a), 0.5f, radius * std::sin(a)}, radius);
        }
        return points;
    }

    Path& Make(bool overtakes, std::shared_ptr<BaseAIConfigAsset> config) const {
        std::vector<float> radii;
        const auto points = Points(radii);
        const int n = static_cast<int>(points.size());
        std::vector<float> speed(n);
        for (int i = 0; i < n; ++i)
            speed[i] = radii[i] > 0 ? std::sqrt(grip * 9.81f * radii[i]) : maxSpeed;
        // Braking backwards through the loop, twice round so the wrap settles.
        for (int pass = 0; pass < 2 * n; ++pass) {
            const int i = (n - 1 - pass % n + n) % n;
            const int next = (i + 1) % n;
            speed[i] = std::min(speed[i], std::sqrt(speed[next] * speed[next] + 2 * 6.0f * spacing));
        }
        auto& root = GameObject::Create("Circuit");
        root.SetActive(false);
        auto& path = root.AddComponent<Path>();
        path.UseOvertakes = overtakes;
        path.AIConfigAsset = std::move(config);
        for (int i = 0; i < n; ++i) {
            auto& point = GameObject::Create("W" + std::to_string(i));
            point.GetTransform().SetParent(&root.GetTransform(), false);
            point.GetTransform().SetPosition(points[i]);
            Path::WaypointData w;
            w.Point = &point;
            w.OvertakeZoneLeft = w.OvertakeZoneRight = 4;
            w.SpeedMultiplier = std::min(speed[i] * cornerFactor, maxSpeed) / maxSpeed;
            w.TurnPredictionPointMultiplier = 1.5f;
            path.Waypoints.push_back(w);
        }
        root.SetActive(true);
        return path;
    }
};

// The shipped tuning, so that these drives check it too.
template <class T>
std::shared_ptr<T> Shipped(const std::string& name) {
    Tarvik::RegisterAIConfigTypes();
    std::string error;
    auto asset = Engine::Assets::Load<T>("Assets/Velmora_Assets/Balance/AI/" + name + ".asset", &error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

std::shared_ptr<RaceAIConfigAsset> RaceTuning() {
    return Shipped<RaceAIConfigAsset>("RaceAIConfig");
}

std::shared_ptr<DriftAIConfigAsset> DriftTuning() {
    return Shipped<DriftAIConfigAsset>("DriftAIConfig");
}

class ComputerDriverTest : public Testing::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        GameObject::Create("Ground kinds").AddComponent<GroundDetection>();
    }

    // The driver on the car, set to follow the path, which is also the layout's only AI path.
    template <class Driver>
    Driver& Put(DriveRig& rig, Path* path) {
        auto& layout = GameObject::Create("Layout").AddComponent<TrackConfig>();
        layout.PositioningPath = path;
        layout.AiPaths = {path};
        Race().SelectedConfig = &layout;
        Race().LapsCount = 3;
        return Drive<Driver>(rig, path);
    }
    // The driver in place of the rig's plain one, before either has started.
    template <class Driver>
    static Driver& Drive(DriveRig& rig, Path* path) {
        if (rig.driver)
            Engine::DestroyImmediate(rig.driver);
        rig.driver = nullptr;
        auto& driver = rig.root->AddComponent<Driver>();
        if constexpr (std::is_base_of_v<PositioningAIControl, Driver>)
            driver.AIPath = path;
        return driver;
    }
    Engine::LogCapture log_;
};

struct Lapping {
    int laps = 0;
    float worstOffPath = 0;
    int resets = 0;
    float lastProgress = 0;
};

TEST_F(ComputerDriverTest, TheRaceDriverLapsTheCircuitOnItsLineWithoutResets) {
    Circuit circuit;
    auto& path = circuit.Make(true, RaceTuning());
    auto rig = DriveRig::Make("Car", {circuit.radius, DriveRig::RideHeight, 20});
    auto& driver = Put<RaceAIControl>(rig, &path);
    Lapping run;
    [[maybe_unused]] auto token = rig.car->ResetVehicleAction.AddAction([&] { ++run.resets; }, Order::Normal);
    Steps(2);
    EXPECT_EQ(rig.car->CarControl(), &driver);
    EXPECT_NEAR(driver.ProgressDistance, 20, 2.01f);
    // Before the start: full throttle, straight wheels.
    EXPECT_EQ(driver.Acceleration(), 1);
    EXPECT_EQ(driver.Horizontal(), 0);
    StartRace();
    float topSpeed = 0;
    for (int step = 0; step < 50 * 90; ++step) {
        Steps(1);
        if (driver.ProgressDistance + 100 < run.lastProgress)
            ++run.laps;
        run.lastProgress = driver.ProgressDistance;
        const auto near = path.GetNearesPoint(rig.car->GetTransform().Position(), 2);
        run.worstOffPath =
            std::max(run.worstOffPath, Vector3::Distance(near.Position, rig.car->GetTransform().Position()));
        topSpeed = std::max(topSpeed, rig.car->CurrentSpeed);
    }
    EXPECT_GE(run.laps, 2);  // 520 m a lap, from a standing start
    EXPECT_EQ(run.resets, 0);
    EXPECT_LT(run.worstOffPath, 6.0f);
    EXPECT_GT(topSpeed, 25);  // well above the bends' 18.5 m/s
    EXPECT_TRUE(AllFinite(*rig.car));
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0);
    RecordProperty("laps", run.laps);
}

TEST_F(ComputerDriverTest, TheDriftDriverLapsTheCircuitWithoutResets) {
    Circuit circuit;
    circuit.cornerFactor = 1.2f;
    circuit.maxSpeed = 30;
    auto& path = circuit.Make(false, DriftTuning());
    auto rig = DriveRig::Make("Car", {circuit.radius, DriveRig::RideHeight, 20});
    auto& driver = Put<DriftAIControl>(rig, &path);
    Lapping run;
    [[maybe_unused]] auto token = rig.car->ResetVehicleAction.AddAction([&] { ++run.resets; }, Order::Normal);
    StartRace();
    int sliding = 0, steps = 0;
    for (int step = 0; step < 50 * 90; ++step, ++steps) {
        Steps(1);
        if (driver.ProgressDistance + 100 < run.lastProgress)
            ++run.laps;
        run.lastProgress = driver.ProgressDistance;
        const auto near = path.GetNearesPoint(rig.car->GetTransform().Position(), 2);
        run.worstOffPath =
            std::max(run.worstOffPath, Vector3::Distance(near.Position, rig.car->GetTransform().Position()));
        if (rig.car->CurrentSpeed > 5 && std::abs(rig.car->VelocityAngle) > 10)
            ++sliding;
    }
    EXPECT_GE(run.laps, 2);
    EXPECT_EQ(run.resets, 0);
    EXPECT_LT(run.worstOffPath, 10.0f);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0);
    RecordProperty("sliding_percent", 100 * sliding / steps);
}

TEST_F(ComputerDriverTest, ADriverWithoutPathOrTuningSwitchesItselfOffAndLeavesThePedalsAlone) {
    Circuit circuit;
    auto& untuned = circuit.Make(false, nullptr);
    struct Case {
        Path* path;
        const char* error;
    };
    int i = 0;
    for (const Case& c : {Case{nullptr, "AIPath not found"}, Case{&untuned, "AIConfig not found"}}) {
        const float x = 20.0f * i;
        auto rig = DriveRig::Make("Car" + std::to_string(i++), {x, DriveRig::RideHeight, -100});
        auto& race = Drive<RaceAIControl>(rig, c.path);
        auto& drift = rig.root->AddComponent<DriftAIControl>();
        drift.AIPath = c.path;
        log_.Clear();
        StartRace();
        Steps(3);
        EXPECT_EQ(log_.Count(Engine::LogLevel::Error, c.error), 2) << c.error;
        EXPECT_FALSE(race.Enabled());
        EXPECT_FALSE(drift.Enabled());
        EXPECT_EQ(race.Vertical(), 0);
        EXPECT_EQ(drift.Vertical(), 0);
    }
}

TEST_F(ComputerDriverTest, StartingPlaceSearchesTheNearestEvenMetreUnlessTheDriverOrLayoutSkipsIt) {
    Circuit circuit;
    auto& path = circuit.Make(true, RaceTuning());
    auto near = DriveRig::Make("Near", {circuit.radius, DriveRig::RideHeight, 31});
    auto& a = Put<RaceAIControl>(near, &path);
    auto skip = DriveRig::Make("Skip", {circuit.radius, DriveRig::RideHeight, 61});
    auto& b = Put<RaceAIControl>(skip, &path);
    b.SkipSearchNearestPoint = true;
    Steps(1);
    EXPECT_FLOAT_EQ(a.ProgressDistance, 30);
    EXPECT_FLOAT_EQ(b.ProgressDistance, 0);
    // Standing right of the line, the driver starts with that offset and eases back toward it.
    auto right = DriveRig::Make("Right", {circuit.radius + 3, DriveRig::RideHeight, 90});
    auto& c = Put<RaceAIControl>(right, &path);
    Steps(1);
    EXPECT_GT(c.CurrentHorizontalOffset, 2.9f);
    EXPECT_FLOAT_EQ(c.ProgressDistance, 90);
}

TEST_F(ComputerDriverTest, ACarPutBackElsewhereIsDrivenOnFromWhereItWasPut) {
    // A finished car is put back at the finish line, far from the point its driver was heading for; were
    // the driver to keep that point, it would turn across the infield and be stuck and put back for good.
    Circuit circuit;
    auto& path = circuit.Make(true, RaceTuning());
    auto rig = DriveRig::Make("Car", {circuit.radius, DriveRig::RideHeight, 31});
    auto& driver = Put<RaceAIControl>(rig, &path);
    Steps(1);
    ASSERT_FLOAT_EQ(driver.ProgressDistance, 30);
    rig.root->GetTransform().SetPosition({circuit.radius, DriveRig::RideHeight, 91});
    if (auto* body = rig.car->RB.Get())
        body->SetPosition({circuit.radius, DriveRig::RideHeight, 91});
    rig.car->ResetVehicle();
    EXPECT_FLOAT_EQ(driver.ProgressDistance, 90);
    // A driver that is gone leaves the car's reset alone.
    Engine::DestroyImmediate(&driver);
    rig.car->ResetVehicle();
}

TEST_F(ComputerDriverTest, OnAnOpenPathTheDriverStopsAtTheEndWithTheHandBrake) {
    auto& root = GameObject::Create("Strip");
    root.SetActive(false);
    auto& path = root.AddComponent<Path>();
    path.LoopedPath = false;
    path.AIConfigAsset = RaceTuning();
    for (int i = 0; i <= 12; ++i) {
        auto& point = GameObject::Create("W" + std::to_string(i));
        point.GetTransform().SetParent(&root.GetTransform(), false);
        point.GetTransform().SetPosition({0, 0.5f, 10.0f * i});
        Path::WaypointData w;
        w.Point = &point;
        w.SpeedMultiplier = 1;
        w.TurnPredictionPointMultiplier = 1;
        path.Waypoints.push_back(w);
    }
    root.SetActive(true);
    auto rig = DriveRig::Make("Car", {0, DriveRig::RideHeight, 2});
    auto& driver = Put<RaceAIControl>(rig, &path);
    StartRace();
    bool finished = false;
    for (int step = 0; step < 50 * 40 && !finished; ++step) {
        Steps(1);
        finished = driver.Finished();
    }
    ASSERT_TRUE(finished);
    Steps(50 * 25);
    // It stays finished: no restart at the path's start, no turning back through the field.
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.HandBrake());
    EXPECT_EQ(driver.Acceleration(), 0);
    EXPECT_LT(rig.car->CurrentSpeed, 0.5f);
    EXPECT_GT(rig.car->GetTransform().Position().z, 110);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0);
}

TEST_F(ComputerDriverTest, APinnedCarBacksOutWithMirroredSteeringAndIsResetWhenStuckAgainSoon) {
    Circuit circuit;
    auto& path = circuit.Make(false, RaceTuning());
    // A wall across the straight just ahead of the car's nose.
    auto& wall = GameObject::Create("Wall");
    wall.GetTransform().SetPosition({circuit.radius, 1, 23.5f});
    wall.AddComponent<Engine::BoxCollider>().SetSize({300, 2, 1});
    auto rig = DriveRig::Make("Car", {circuit.radius, DriveRig::RideHeight, 20});
    auto& driver = Put<RaceAIControl>(rig, &path);
    int resets = 0;
    [[maybe_unused]] auto token = rig.car->ResetVehicleAction.AddAction([&] { ++resets; }, Order::Normal);
    // A countdown longer than BetweenReverceTimeForReset: before it, a stuck car is reset at once.
    Steps(50 * 7);
    StartRace();
    float reversedAt = -1, steerBefore = 0, steerReversing = 0;
    for (int step = 0; step < 50 * 30 && resets == 0; ++step) {
        const float steer = driver.Horizontal();
        Steps(1);
        if (driver.Reverse && reversedAt < 0) {
            reversedAt = Engine::Time::TimeSinceStart();
            steerBefore = steer;
            steerReversing = driver.Horizontal();
            EXPECT_EQ(driver.Acceleration(), 0);
            EXPECT_GT(driver.BrakeReverse(), 0);
        }
    }
    ASSERT_GT(reversedAt, 7 + 2.0f);  // after waiting ReverceWaitTime at the wall
    EXPECT_FLOAT_EQ(steerReversing, -steerBefore);
    // Back at the wall within BetweenReverceTimeForReset of the reversing: reset instead.
    EXPECT_EQ(resets, 1);
    EXPECT_LT(Engine::Time::TimeSinceStart() - reversedAt, 2 + 6 + 2.5f);
}

// A car's body (on the car layer, which the front rays see) across the straight just ahead of the nose,
// sliding sideways at walking pace until `stopsAt` seconds after the start, then standing still.
struct HeldUp {
    float stopsAt;
    float reversesAfter;  // seconds after the start, within a second
};
class HeldUpTest : public ComputerDriverTest, public testing::WithParamInterface<HeldUp> {};

TEST_P(HeldUpTest, ACarHeldUpBehindAMovingCarWaitsAWhileBeforeItBacksOut) {
    Circuit circuit;
    auto& path = circuit.Make(false, RaceTuning());
    auto rig = DriveRig::Make("Car", {circuit.radius, DriveRig::RideHeight, 20});
    auto& driver = Put<RaceAIControl>(rig, &path);
    auto& blocker = GameObject::Create("Blocker");
    blocker.SetLayer(8);
    const float front = 20 + rig.car->Bounds.Size().z / 2 + 2;
    blocker.GetTransform().SetPosition({circuit.radius, 1, front + 0.5f});
    blocker.AddComponent<Engine::BoxCollider>().SetSize({300, 2, 1});
    // Heavy and held to its slide, so that the car's push does not move it.
    auto& body = blocker.AddComponent<Engine::Rigidbody>();
    body.SetMass(1e6f);
    body.SetUseGravity(false);
    body.SetConstraints(static_cast<Engine::RigidbodyConstraints>(
        static_cast<std::uint32_t>(Engine::RigidbodyConstraints::FreezeRotation) |
        static_cast<std::uint32_t>(Engine::RigidbodyConstraints::FreezePositionY) |
        static_cast<std::uint32_t>(Engine::RigidbodyConstraints::FreezePositionZ)));
    int resets = 0;
    [[maybe_unused]] auto token = rig.car->ResetVehicleAction.AddAction([&] { ++resets; }, Order::Normal);
    Steps(50 * 7);
    StartRace();
    const float start = Engine::Time::TimeSinceStart();
    float reversedAt = -1;
    bool queued = false;
    for (int step = 0; step < 50 * 20 && reversedAt < 0; ++step) {
        const float t = Engine::Time::TimeSinceStart() - start;
        body.SetVelocity({t < GetParam().stopsAt ? 0.5f : 0.0f, 0, 0});
        Steps(1);
        queued = queued || driver.Queued;
        if (driver.Reverse)
            reversedAt = Engine::Time::TimeSinceStart() - start;
    }
    EXPECT_TRUE(queued);
    EXPECT_NEAR(reversedAt, GetParam().reversesAfter, 1.0f);
    EXPECT_EQ(resets, 0);
}

// Backing out ReverceWaitTime (2 s) after the car ahead stops, or, when it never does, QueueWaitLimit after
// reaching it (about a second after the start). Without the wait both back out after about 3 s.
INSTANTIATE_TEST_SUITE_P(Queue, HeldUpTest,
                         testing::Values(HeldUp{4, 4 + 2},
                                         HeldUp{100, 1 + RaceAIControl::QueueWaitLimit + 2}));

TEST_F(ComputerDriverTest, BoostZonesFireOneDrawPerEntryAndClearOnLeaving) {
    auto& driver = GameObject::Create("Driver").AddComponent<ForwardMoveAIControl>();
    auto& sure = GameObject::Create("Sure").AddComponent<AITrigger>();
    sure.BoostProbability = 1;
    auto& never = GameObject::Create("Never").AddComponent<AITrigger>();
    never.BoostProbability = 0;
    driver.SetActiveTrigger(&sure);
    EXPECT_TRUE(driver.Boost());
    driver.SetActiveTrigger(&never);  // entering another zone clears the boost of the last
    EXPECT_FALSE(driver.Boost());
    EXPECT_EQ(driver.ActiveTrigger.Get(), &never);
    // Leaving a zone without a chance keeps a boost fired by other means.
    driver.SetBoost(true);
    driver.SetActiveTrigger(nullptr);
    EXPECT_TRUE(driver.Boost());
    driver.SetActiveTrigger(&sure);
    driver.SetActiveTrigger(nullptr);
    EXPECT_FALSE(driver.Boost());
    // The straight driver: full throttle whether or not the race has started.
    auto rig = DriveRig::Make("Car", {0, DriveRig::RideHeight, 0});
    auto& straight = Drive<ForwardMoveAIControl>(rig, nullptr);
    Steps(2);
    EXPECT_EQ(straight.Acceleration(), 1);
    EXPECT_EQ(straight.BrakeReverse(), 0);
    EXPECT_EQ(rig.car->CarControl(), &straight);
    // Neither has tuning, which the straight driver needs none of.
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error, "AIConfig not found"), 0);
}

TEST_F(ComputerDriverTest, TheLeadCurveHasAKeyPerTwoKilometresOfRace) {
    struct Case {
        float straight;
        int laps;
        int fewest;  // keys with the draw -1; the draw adds 0 to 2 more
    };
    for (const Case& c : {Case{150, 1, 2}, Case{800, 3, 4}, Case{1900, 3, 7}}) {
        Circuit circuit;
        circuit.straight = c.straight;
        auto& path = circuit.Make(true, RaceTuning());
        auto rig = DriveRig::Make("Car", {circuit.radius, DriveRig::RideHeight, 20});
        auto& driver = Put<RaceAIControl>(rig, &path);
        Race().LapsCount = c.laps;
        for (int draw = 0; draw < 8; ++draw) {
            driver.SelectDifficulty(0.5f);
            const auto& keys = driver.OffsetToPlayerInDistanceTrack.Keys();
            const int k = static_cast<int>(std::lround(path.Length() * c.laps * 0.0005f));
            EXPECT_GE(static_cast<int>(keys.size()), std::max(2, k + 1)) << c.straight;
            EXPECT_LE(static_cast<int>(keys.size()), k + 3) << c.straight;
            EXPECT_EQ(keys.front().time, 0);
            EXPECT_EQ(keys.back().time, 1);
            EXPECT_EQ(keys.back().value, -10);
        }
        Engine::DestroyImmediate(rig.root);
    }
}

TEST_F(ComputerDriverTest, AheadOfItsAllowedLeadTheOpponentEasesOff) {
    Circuit circuit;
    auto& path = circuit.Make(true, RaceTuning());
    auto rig = DriveRig::Make("Car", {circuit.radius, DriveRig::RideHeight, 20});
    auto& driver = Put<RaceAIControl>(rig, &path);
    Steps(1);
    driver.SelectedAiDifficulty.PercentPowerForwardPlayer = MinMaxSlider({0.4f, 0.4f}, {0, 1});
    driver.SelectedAiDifficulty.PrecentPowerDistanceTrack =
        Engine::AnimationCurve::Linear({{0, 0.9f}, {1, 0.7f}});
    struct Case {
        float lead, progress, power;
    };
    for (const Case& c : {Case{-50, 0, 0.9f}, Case{0, 0, 0.9f}, Case{50, 0, 0.9f * 0.7f},
                          Case{100, 0.5f, 0.8f * 0.4f}, Case{400, 1, 0.7f * 0.4f}})
        EXPECT_NEAR(driver.WaitPlayerPower(c.lead, c.progress), c.power, 1e-5f) << c.lead;
}

}  // namespace
