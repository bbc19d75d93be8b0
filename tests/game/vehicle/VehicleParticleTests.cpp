// A car's particle effects: the sizes of surface particles, hit strengths, engine smoke by health, the
// backfire burst's order and waits (and its end with the component), skid marks from a pool, and the
// component's refusal to run outside a race.

#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"
#include "game/vehicle/damage/DamageableObject.h"
#include "game/vehicle/particles/VehicleVFX.h"
#include "tests/game/vehicle/VehicleRig.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tarvik::CarVFX;
using Tarvik::VehicleVFX;

TEST(VehicleParticleRules, SurfaceParticleSizesAndHitStrength) {
    // r 0.3, speed factor 0.5, start size 2: 0.3 is raised to 1; the lifetime keeps its factor 0.15.
    const auto e = VehicleVFX::SurfaceParticle(0.3f, 1, 0.5f, 2, 4);
    EXPECT_FLOAT_EQ(e.StartSize, 1.0f);
    EXPECT_FLOAT_EQ(e.StartLifetime, 0.15f * 4);
    EXPECT_FLOAT_EQ(VehicleVFX::SurfaceParticle(1, 1, 1, 3, 2).StartSize, 3);
    // The speed factor takes the faster of the car and the tyre surface, over 30 m/s.
    EXPECT_FLOAT_EQ(VehicleVFX::SpeedFactor(15, 0.3f, 0), 0.5f);
    EXPECT_NEAR(VehicleVFX::SpeedFactor(3, 0.3f, 30 / (0.3f * 3.14159265f) * 24), 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(VehicleVFX::SpeedFactor(90, 0.3f, 0), 1);
    // 10 m/s at 60 degrees to the normal is 5; the normal's sign and a standstill do not matter.
    const float a = 60 * 3.14159265f / 180;
    EXPECT_NEAR(VehicleVFX::CollisionStrength({10 * std::sin(a), 10 * std::cos(a), 0}, {0, 1, 0}), 5, 1e-4f);
    EXPECT_NEAR(VehicleVFX::CollisionStrength({0, -7, 0}, {0, 1, 0}), 7, 1e-5f);
    EXPECT_EQ(VehicleVFX::CollisionStrength({1e-6f, 0, 0}, {1, 0, 0}), 0);
}

TEST(VehicleParticleRules, EngineSmokeByHealthAndBackfireOrder) {
    using S = CarVFX::Smokes;
    EXPECT_EQ(CarVFX::SmokesFor(1.0f), (S{false, false, false}));
    EXPECT_EQ(CarVFX::SmokesFor(0.75f), (S{true, false, false}));
    EXPECT_EQ(CarVFX::SmokesFor(0.6f), (S{true, false, false}));
    EXPECT_EQ(CarVFX::SmokesFor(0.5f), (S{false, true, false}));
    EXPECT_EQ(CarVFX::SmokesFor(0.4f), (S{false, true, false}));
    EXPECT_EQ(CarVFX::SmokesFor(0.2f), (S{false, true, true}));
    // Three systems from system 1: 1, 2, 0 with waits of 30, 45 and 15 ms.
    EXPECT_EQ(CarVFX::BackFireSequence(1, 3), (std::vector<std::pair<int, int>>{{1, 30}, {2, 45}, {0, 15}}));
}

class VehicleParticleTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Engine::Graphics::RegisterTypes();
        Tarvik::RegisterParticleTypes();
    }

    struct Rig {
        Testing::VehicleRig car;
        CarVFX* vfx = nullptr;
        std::vector<Engine::ParticleSystem*> backfires;
        Tarvik::DamageableObject* engine = nullptr;
    };

    // A car with its effects: a skid mark template, three backfire systems and engine smoke.
    static Rig MakeCar(bool race) {
        if (race)
            Testing::VehicleRig::MakeRace();
        Rig rig;
        rig.car =
            Testing::VehicleRig::Make({0, Testing::VehicleRig::RideHeight, 0}, [&](Testing::VehicleRig& car) {
                Engine::Transform& root = car.root->GetTransform();
                auto child = [&](const char* name) -> Engine::GameObject& {
                    Engine::GameObject& o = Engine::GameObject::Create(name);
                    o.GetTransform().SetParent(&root, false);
                    return o;
                };
                rig.engine = &child("Engine").AddComponent<Tarvik::DamageableObject>();
                car.car->EngineDamageableObject = rig.engine;
                Engine::GameObject& vfx = child("VFX");
                for (int i = 0; i < 3; ++i)
                    rig.backfires.push_back(&child("BackFire").AddComponent<Engine::ParticleSystem>());
                Engine::ParticleSystem& smoke = child("Smoke").AddComponent<Engine::ParticleSystem>();
                Engine::TrailRenderer& trail = child("Skid").AddComponent<Engine::TrailRenderer>();
                trail.FadeTime = 1;
                rig.vfx = &vfx.AddComponent<CarVFX>();
                rig.vfx->TrailRef = &trail;
                rig.vfx->EngineHealth50Particles = &smoke;
                for (auto* b : rig.backfires)
                    rig.vfx->BackFireParticles.emplace_back(b);
            });
        RunFrames(1);
        return rig;
    }
};

TEST_F(VehicleParticleTest, OutsideARaceItSwitchesItselfOff) {
    Rig rig = MakeCar(false);
    EXPECT_FALSE(rig.vfx->Enabled());
    rig.car.car->BackFireAction();
    RunFrames(10);
    for (auto* b : rig.backfires)
        EXPECT_EQ(b->ParticleCount(), 0);
    EXPECT_FALSE(rig.vfx->EngineHealth50Particles->GetGameObject().ActiveSelf()) << "smoke starts off";
}

TEST_F(VehicleParticleTest, BackfireBurstWalksTheSystemsAndEndsWithItsComponent) {
    Rig rig = MakeCar(true);
    ASSERT_TRUE(rig.vfx->Enabled());
    rig.vfx->startIndex = 1;
    rig.car.car->BackFireAction();
    EXPECT_EQ(rig.backfires[1]->ParticleCount(), 1) << "the first flash at once";
    EXPECT_EQ(rig.backfires[2]->ParticleCount(), 0);
    RunFrames(12, 0.01);  // 120 ms of real time: past 30 + 45 + 15 ms
    EXPECT_EQ(rig.backfires[2]->ParticleCount() + rig.backfires[0]->ParticleCount(), 2);
    EXPECT_EQ(rig.vfx->startIndex, 2) << "the next burst starts one system later";

    for (auto* b : rig.backfires)
        b->Clear();
    rig.car.car->BackFireAction();  // from system 2: then 0 after 45 ms
    EXPECT_EQ(rig.backfires[2]->ParticleCount(), 1);
    Engine::DestroyImmediate(rig.vfx);
    RunFrames(10, 0.01);
    EXPECT_EQ(rig.backfires[0]->ParticleCount() + rig.backfires[1]->ParticleCount(), 0)
        << "a burst whose component is gone emits no more";
}

TEST_F(VehicleParticleTest, EngineSmokeFollowsHealth) {
    Rig rig = MakeCar(true);
    Engine::GameObject& smoke = rig.vfx->EngineHealth50Particles->GetGameObject();
    EXPECT_FALSE(smoke.ActiveSelf());
    rig.engine->HealthPercent = 0.4f;
    rig.engine->OnChangeHealthAction(-10.0f);
    EXPECT_TRUE(smoke.ActiveSelf());
    EXPECT_TRUE(rig.vfx->EngineHealth50Particles->IsPlaying());
    rig.engine->HealthPercent = 0.9f;
    rig.engine->OnChangeHealthAction(-1.0f);
    EXPECT_FALSE(smoke.ActiveSelf()) << "a repaired engine stops smoking";
}

TEST_F(VehicleParticleTest, SkidMarksComeFromAPoolAndFadeWhereTheyWereLaid) {
    Rig rig = MakeCar(true);
    Tarvik::Wheel& wheel = *rig.car.wheels[2];
    rig.vfx->UpdateTrail(wheel, true);
    Engine::TrailRenderer* trail = rig.vfx->ActiveTrail(wheel);
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(trail->GetTransform().Parent(), &wheel.GetTransform()) << "drawn under the wheel";
    const float groundY = trail->GetTransform().Position().y;
    EXPECT_NEAR(groundY, wheel.WheelView->GetTransform().Position().y - Testing::VehicleRig::Radius + 0.05f,
                1e-4f);
    rig.vfx->UpdateTrail(wheel, true);
    EXPECT_EQ(rig.vfx->ActiveTrail(wheel), trail) << "kept while the wheel slips";

    // Released: it stays in the effects root for its fade time, then waits in the pool.
    rig.car.car->ResetVehicleAction.SafeInvoke();
    EXPECT_EQ(rig.vfx->ActiveTrail(wheel), nullptr);
    EXPECT_EQ(trail->GetTransform().Parent(), &rig.vfx->ParentForEffects->GetTransform());
    EXPECT_EQ(rig.vfx->ParentForEffects->Name(), "Effects for Car");
    RunFrames(25);
    EXPECT_TRUE(trail->GetGameObject().ActiveSelf()) << "still fading";
    RunFrames(30);
    EXPECT_FALSE(trail->GetGameObject().ActiveSelf());
    ASSERT_EQ(rig.vfx->FreeTrails.size(), 1u);

    // The next slip of any wheel reuses it; a second wheel at once gets a new copy.
    rig.vfx->UpdateTrail(*rig.car.wheels[0], true);
    rig.vfx->UpdateTrail(*rig.car.wheels[1], true);
    EXPECT_EQ(rig.vfx->ActiveTrail(*rig.car.wheels[0]), trail);
    EXPECT_NE(rig.vfx->ActiveTrail(*rig.car.wheels[1]), nullptr);
    EXPECT_NE(rig.vfx->ActiveTrail(*rig.car.wheels[1]), trail);
    EXPECT_TRUE(rig.vfx->FreeTrails.empty());
}

}  // namespace
