/*
 * Puts a pursuing car and a target car into a physics scene and checks when the pursuit begins,
 * how fast the pursuer wants to go and whether it catches a moving target. Pursuer builds both
 * cars and replaces the plain driver of one with a PursuitAIControl, tuned from the project's
 * asset; the tests then advance the simulation with Steps and read the driver's outputs. Steps
 * last 0.02 s, so 50 of them make a second. Tests that loop over cases shift each one 200 m along
 * x, because earlier walls stay in the scene.
 */
#include "game/race/ai/PursuitAIControl.h"

#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/ground/GroundDetection.h"
#include "tests/game/vehicle/DriveRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Testing::DriveRig;
using namespace Tarvik;

// Registers the config types before loading the asset that uses them. A failed load is reported
// with the loader's message, but the null pointer is still returned and the test runs on.
std::shared_ptr<PursuitAIConfigAsset> PursuitTuning() {
    Tarvik::RegisterAIConfigTypes();
    std::string error;
    auto asset = Engine::Assets::Load<PursuitAIConfigAsset>(
        "Assets/Velmora_Assets/Balance/AI/PursuitAIConfig.asset", &error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

class PursuitTest : public Testing::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        GameObject::Create("Ground kinds").AddComponent<GroundDetection>();
    }
    // A pursuer at `at` facing +z, chasing a standing target car at `target`.
    PursuitAIControl& Pursuer(Vector3 at, Vector3 target) {
        // Only x and z of the given positions count; the height is replaced by the rig's ride
        // height. The fixture keeps just the latest pair, so an earlier pair can no longer be
        // reached through it.
        targetRig_ =
            DriveRig::Make("Target" + std::to_string(n_), {target.x, DriveRig::RideHeight, target.z});
        // The counter advances only after both names are formed, so a target and its pursuer share
        // a number.
        pursuerRig_ = DriveRig::Make("Pursuer" + std::to_string(n_++), {at.x, DriveRig::RideHeight, at.z});
        // The rig's own driver goes at once, so that two drivers never sit on one car when the
        // next step runs. The rig's pointer is set to the new driver below, or it would keep
        // pointing at the destroyed one.
        Engine::DestroyImmediate(pursuerRig_.driver);
        auto& driver = pursuerRig_.root->AddComponent<PursuitAIControl>();
        driver.AIConfigAsset = PursuitTuning();
        driver.TargetRB = targetRig_.body;
        pursuerRig_.driver = &driver;
        return driver;
    }
    static void Wall(Vector3 at, Vector3 size = {30, 6, 1}) {
        auto& wall = GameObject::Create("Wall");
        wall.GetTransform().SetPosition(at);
        // The default size is a slab across the road: 30 m wide, 6 m high and 1 m thick along z.
        wall.AddComponent<Engine::BoxCollider>().SetSize(size);
    }
    DriveRig targetRig_, pursuerRig_;
    int n_ = 0;
    // Being a member, the capture exists before SetUp builds anything, so a test can count
    // messages from its whole run.
    Engine::LogCapture log_;
};

TEST_F(PursuitTest, ATargetWithinThirtyMetresIsPursuedAtOnceWhateverStandsBetween) {
    struct Case {
        const char* name;
        Vector3 target;
    };
    float x = 0;
    for (const Case& c :
         {Case{"behind", {0, 0, -25}}, Case{"beside", {28, 0, 0}}, Case{"ahead", {0, 0, 20}}}) {
        // Targets are given relative to the pursuer; at 25, 28 and 20 m, all three lie inside the
        // 30 m range.
        auto& driver = Pursuer({x, 0, 0}, {x + c.target.x, 0, c.target.z});
        // Blocks the view: across the road ahead or behind, or along the car's side.
        Wall({x + c.target.x * 0.5f, 2, c.target.z * 0.5f},
             c.target.x != 0 ? Vector3(1, 6, 30) : Vector3(30, 6, 1));
        Steps(1);
        EXPECT_TRUE(driver.InPursuit) << c.name;
        // The pursuit flag is checked after the first step, the released hand brake only after one
        // more.
        Steps(1);
        EXPECT_FALSE(driver.HandBrake()) << c.name;
        x += 200;
    }
    // Only the standing targets' plain drivers report that they have no tuning.
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), log_.Count(Engine::LogLevel::Error, "AIConfig not found"));
}

TEST_F(PursuitTest, AFarTargetIsSeenAtTheNextSightingOnlyInPlainViewAhead) {
    struct Case {
        const char* name;
        float targetZ;
        bool wall;
        bool seen;
    };
    float x = 0;
    for (const Case& c :
         {Case{"ahead in plain view", 100, false, true}, Case{"ahead behind a wall", 100, true, false},
          Case{"behind in plain view", -100, false, false}}) {
        auto& driver = Pursuer({x, 0, 0}, {x, 0, c.targetZ});
        if (c.wall)
            Wall({x, 2, 50});
        Steps(1);
        // Waiting: hand brake on, pedals and wheel at rest.
        EXPECT_TRUE(driver.HandBrake()) << c.name;
        EXPECT_EQ(driver.Vertical(), 0) << c.name;
        EXPECT_EQ(driver.Horizontal(), 0) << c.name;
        // Restarts the wait between sightings from a known moment; otherwise the step counts below
        // would depend on when the driver last looked.
        driver.LastHitTime = Engine::Time::TimeSinceStart();  // a sighting just now
        Steps(240);                                           // 4.8 s
        EXPECT_FALSE(driver.InPursuit) << c.name;
        // 240 + 15 steps make 5.1 s, just over the interval.
        Steps(15);  // past the 5 s between sightings
        EXPECT_EQ(driver.InPursuit, c.seen) << c.name;
        // Another 6 s covers at least one more sighting: a seen target stays pursued and an unseen
        // one stays unseen.
        Steps(300);
        EXPECT_EQ(driver.InPursuit, c.seen) << c.name << " at the sighting after";
        x += 200;
    }
}

TEST_F(PursuitTest, TargetSpeedFallsToTheLowestAtTheLookLimitAndRisesAgainAtTwiceIt) {
    auto& driver = Pursuer({0, 0, 0}, {0, 0, 10});
    Steps(1);
    const float lo = driver.MinSpeed(), hi = driver.MaxSpeed();
    const float limit = driver.MaxLookAngleSppedFactor();
    // The angles below rest on this value: 170 must lie well beyond twice the limit, which is 60.
    ASSERT_EQ(limit, 30);
    EXPECT_FLOAT_EQ(driver.TargetSpeed(0), hi);
    // The speed falls linearly, so 15 degrees gives the midpoint; 45 gives it again on the way up.
    // The sign of the angle does not matter.
    EXPECT_FLOAT_EQ(driver.TargetSpeed(limit / 2), lo + (hi - lo) / 2);
    EXPECT_FLOAT_EQ(driver.TargetSpeed(limit), lo);
    EXPECT_FLOAT_EQ(driver.TargetSpeed(-limit), lo);
    EXPECT_FLOAT_EQ(driver.TargetSpeed(1.5f * limit), lo + (hi - lo) / 2);
    EXPECT_FLOAT_EQ(driver.TargetSpeed(2 * limit), hi);
    EXPECT_FLOAT_EQ(driver.TargetSpeed(170), hi);
}

TEST_F(PursuitTest, AStandingPursuerGivesFullThrottleAndSteersTowardTheTarget) {
    auto& driver = Pursuer({0, 0, 0}, {8, 0, 20});
    // The target is about 21.5 m away, inside the 30 m range, so no sighting has to be waited for.
    Steps(2);
    ASSERT_TRUE(driver.InPursuit);
    EXPECT_EQ(driver.Acceleration(), 1);
    EXPECT_EQ(driver.BrakeReverse(), 0);
    EXPECT_GT(driver.Horizontal(), 0);  // the target lies to the right
}

// A target driving away down a straight is caught: the pursuer closes in without being reset.
TEST_F(PursuitTest, ThePursuerCatchesATargetDrivingAway) {
    auto& driver = Pursuer({0, 0, 0}, {6, 0, 25});
    int resets = 0;
    [[maybe_unused]] auto token =
        pursuerRig_.car->ResetVehicleAction.AddAction([&] { ++resets; }, Order::Normal);
    StartRace();
    float closest = 1e9f;
    // 40 s of driving, at 50 steps a second.
    for (int step = 0; step < 50 * 40; ++step) {
        targetRig_.Pedals(0.35f);
        Steps(1);
        const float d = Vector3::Distance(targetRig_.root->GetTransform().Position(),
                                          pursuerRig_.root->GetTransform().Position());
        // The first five seconds are left out, so the closeness of the cars at the start, about
        // 25.7 m, has no part in the result.
        if (step > 50 * 5)
            closest = std::min(closest, d);
    }
    EXPECT_TRUE(driver.InPursuit);
    EXPECT_LT(closest, 10);
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(AllFinite(*pursuerRig_.car));
    RecordProperty("closest_m", std::to_string(closest));
}

}  // namespace
