// What the car does for the screen and the content: description look-up, shadows and detail levels,
// visibility, the showroom mode, and the small readings others take off it.

#include "tests/game/vehicle/DriveRig.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "game/Balance/VisualSettings.h"
#include "game/settings/GraphicsSettings.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/damage/DamageableObject.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Testing::DriveRig;

// Adds to the driving fixture a tear-down for the graphics system and a helper for visible body
// parts. Most of the set-up is done in the callback given to DriveRig::Make, which fits parts to
// the car before it starts.
class CarPresentationTest : public Testing::DriveTest {
protected:
    // Only the visibility test starts the graphics system, so the shutdown is conditional. It
    // comes before the base tear-down.
    void TearDown() override {
        if (Engine::Graphics::IsInitialized())
            Engine::Graphics::Shutdown();
        DriveTest::TearDown();
    }
    // Makes a unit cube as a child of the given transform, keeping its local placement, and
    // returns its renderer for the caller to adjust.
    static Engine::MeshRenderer& Box(const char* name, Engine::Transform& parent) {
        auto& o = GameObject::Create(name);
        o.GetTransform().SetParent(&parent, false);
        o.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Meshes::Box({1, 1, 1}));
        return o.AddComponent<Engine::MeshRenderer>();
    }
};

TEST_F(CarPresentationTest, DescriptionIsTheFirstCarWhoseAssetNameTheObjectCarries) {
    // The object's name only has to contain the asset name: "Kitsura(Clone)" finds Kitsura, and
    // "Strivane_2" below finds Strivane.
    auto clone = DriveRig::Make("Kitsura(Clone)", {0, DriveRig::RideHeight, 0});
    ASSERT_TRUE(clone.car->CarDescription());
    EXPECT_EQ(clone.car->CarDescription()->Name(), "Kitsura");

    auto stranger = DriveRig::Make("Nameless", {10, DriveRig::RideHeight, 0});
    EXPECT_FALSE(stranger.car->CarDescription());
    // Not cached while unresolved: a later name is looked up again.
    stranger.root->SetName("Strivane_2");
    ASSERT_TRUE(stranger.car->CarDescription());
    EXPECT_EQ(stranger.car->CarDescription()->Name(), "Strivane");
}

TEST_F(CarPresentationTest, ShadowQualityChoosesBetweenTheDetailedMeshAndTheProxy) {
    Engine::MeshRenderer* shell = nullptr;
    Engine::MeshRenderer* proxy = nullptr;
    Engine::LODGroup* lods = nullptr;
    Engine::LODGroup* twoLevels = nullptr;
    DriveRig::Make("Car", {0, DriveRig::RideHeight, 0}, true, {}, [&](DriveRig& r) {
        auto& t = r.root->GetTransform();
        shell = &Box("Shell", t);
        proxy = &Box("ShadowProxy", t);
        proxy->SetShadowCasting(Engine::ShadowCastingMode::ShadowsOnly);
        lods = &r.root->AddComponent<Engine::LODGroup>();
        // The shell and its shadow proxy share the finest level. The other two levels are empty,
        // as only their transition heights are read.
        lods->SetLODs({Engine::LOD{0.5f, {shell, proxy}}, Engine::LOD{0.2f, {}}, Engine::LOD{0.05f, {}}});
        r.car->CarLodGroup = lods;
        auto& mirror = GameObject::Create("Mirror");
        mirror.GetTransform().SetParent(&t, false);
        twoLevels = &mirror.AddComponent<Engine::LODGroup>();
        twoLevels->SetLODs({Engine::LOD{0.5f, {}}, Engine::LOD{0.2f, {}}});
    });
    auto* quality = Tarvik::SettingsProfile::Graphics::ShadowQuality();
    // Levels 3 and 4 let the shell cast its own shadow and turn the proxy off; 2 and 0 do the
    // reverse. The order crosses that boundary at each change, and no step is run between the
    // setting and the check, so the car must answer at once.
    for (int level : {3, 2, 4, 0}) {
        quality->SetValue(level);
        EXPECT_EQ(shell->ShadowCasting(),
                  level > 2 ? Engine::ShadowCastingMode::On : Engine::ShadowCastingMode::Off)
            << "level " << level;
        EXPECT_EQ(proxy->GetGameObject().ActiveSelf(), level < 3) << "level " << level;
    }

    // Detail levels take the car heights when the car starts.
    Steps(1);
    const auto& visual = Tarvik::B::VisualSettings();
    // The group's number of levels picks the table: three levels on the root take the Car3
    // heights, and two levels on the child mirror take the Car2 heights.
    for (size_t j = 0; j < 3; j++)
        EXPECT_FLOAT_EQ(lods->GetLODs()[j].screenRelativeTransitionHeight, visual.Car3LODHeights[j]);
    for (size_t j = 0; j < 2; j++)
        EXPECT_FLOAT_EQ(twoLevels->GetLODs()[j].screenRelativeTransitionHeight, visual.Car2LODHeights[j]);
    EXPECT_FLOAT_EQ(lods->Size(), visual.CarLODSize);

    // A phone leaves the shadows as they are.
    Engine::SystemInfo::Override(Phone());
    // The loop ended at level 0, with the shell's shadow off and the proxy active. Level 4 would
    // swap both elsewhere, so finding them unchanged shows that the phone ignored the setting.
    quality->SetValue(4);
    EXPECT_EQ(shell->ShadowCasting(), Engine::ShadowCastingMode::Off);
    EXPECT_TRUE(proxy->GetGameObject().ActiveSelf());
}

TEST_F(CarPresentationTest, InARaceVisibilityIsAskedAtMostTwiceASecond) {
    Engine::Graphics::RegisterTypes();
    Engine::QualitySettings::Reset();
    Engine::RenderSettings::Reset();
    Engine::Graphics::SetOutputSize(640, 360);
    ASSERT_TRUE(Engine::Graphics::Initialize(Engine::GraphicsBackend::Null));
    Engine::MeshRenderer* shell = nullptr;
    auto rig = DriveRig::Make("Car", {0, DriveRig::RideHeight, 0}, true, {}, [&](DriveRig& r) {
        shell = &Box("Shell", r.root->GetTransform());
        auto& part = shell->GetGameObject().AddComponent<Tarvik::BodyCarPart>();
        // The shell becomes the one painted renderer of the selected body, so its own visibility
        // can be set against the car's answer.
        part.RendererForChangeColor = {shell};
        r.car->SelectedBody = &part;
    });
    auto& camera = GameObject::Create("Camera");
    // From z = -10 and unrotated, the camera looks along +z at the car. The half turn further down
    // points it away.
    camera.GetTransform().SetPosition({0, 1, -10});
    camera.AddComponent<Engine::Camera>();

    Steps(2);
    EXPECT_FALSE(rig.car->VehicleIsVisible()) << "the first half second keeps the initial answer";
    // With steps of 0.02 s this brings the time to 27 steps, or 0.54 s, past the first half
    // second. Rendering has to follow before the question, since it decides whether the shell
    // counts as visible.
    Steps(25);
    Engine::Graphics::Render();
    ASSERT_TRUE(shell->IsVisible());
    EXPECT_TRUE(rig.car->VehicleIsVisible());

    camera.GetTransform().SetRotation(Engine::Quaternion::AngleAxis(180, Vector3::Up()));
    Engine::Graphics::Render();
    ASSERT_FALSE(shell->IsVisible());
    EXPECT_TRUE(rig.car->VehicleIsVisible()) << "kept for half a second";
    // Another 26 steps make 0.52 s, just over the half second for which the old answer is kept.
    Steps(26);
    Engine::Graphics::Render();
    EXPECT_FALSE(rig.car->VehicleIsVisible());
}

TEST_F(CarPresentationTest, TheShowroomCarOnlySettlesAndItsFiguresStayStill) {
    // The race has to be gone before the car is made, because a car that finds no GameController
    // comes up in showroom mode.
    Engine::DestroyImmediate(&Race().GetGameObject());
    ASSERT_EQ(Tarvik::GameController::Instance(), nullptr);
    Engine::LODGroup* lods = nullptr;
    auto rig = DriveRig::Make("Car", {0, 1, 0}, true, {}, [&](DriveRig& r) {
        lods = &r.root->AddComponent<Engine::LODGroup>();
        lods->SetLODs({Engine::LOD{0.5f, {}}, Engine::LOD{0.2f, {}}, Engine::LOD{0.05f, {}}});
    });
    auto& car = *rig.car;
    EXPECT_FALSE(car.Enabled());
    EXPECT_FLOAT_EQ(lods->GetLODs()[1].screenRelativeTransitionHeight,
                    Tarvik::B::VisualSettings().Car3LODHeights[1])
        << "detail levels are set although the showroom car never starts";
    EXPECT_FLOAT_EQ(rig.body->Drag(), 10);
    EXPECT_FLOAT_EQ(rig.body->AngularDrag(), 10);
    EXPECT_FLOAT_EQ(car.AwakeDrag, 10);
    // Shoved and twisted, it still only moves up and down.
    for (int i = 0; i < 100; i++) {
        rig.body->AddForce({6000, 0, 6000});
        rig.body->AddTorque({0, 8000, 0});
        Steps(1);
    }
    const Vector3 p = rig.body->Position();
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
    EXPECT_LT(p.y, 0.6f) << "settled onto its wheels";
    EXPECT_NEAR(rig.root->GetTransform().EulerAngles().y, 0, 1e-3f);
    // The controller is disabled, so the speed stays at 0 even though the body was pushed and has
    // dropped.
    EXPECT_EQ(car.CurrentSpeed, 0);
    EXPECT_EQ(car.PlayerIndex(), 0);
}

TEST_F(CarPresentationTest, ReadingsForPlacementUnitsAndDirection) {
    auto rig = DriveRig::Make("Car", {0, DriveRig::RideHeight, 0});
    auto& car = *rig.car;
    // Wheel 0's collider radius above the wheel's own height, plus a margin.
    EXPECT_NEAR(car.SpawnOffset().y, DriveRig::Radius - 0 + 0.1f, 1e-6f);

    // The speed is written straight into the field in metres per second. Setting 0 gives
    // kilometres per hour, 10 * 3.6 = 36, and setting 1 gives miles per hour, 10 * 2.2369363.
    car.CurrentSpeed = 10;
    Tarvik::SettingsProfile::Game::MeasurementSystem()->SetValue(0);
    EXPECT_FLOAT_EQ(car.SpeedInHour(), 36);
    Tarvik::SettingsProfile::Game::MeasurementSystem()->SetValue(1);
    EXPECT_FLOAT_EQ(car.SpeedInHour(), 22.369363f);

    StartRace();
    const Vector3 forward = rig.root->GetTransform().Forward();
    struct Case {
        float speed;
        int direction;
    };
    // Slow movement counts as no direction: 0.99 still gives 0, while 2 gives 1 and -2 gives -1.
    // The velocity is set again before each step so that the step reads the intended value.
    for (const Case& c : {Case{0.99f, 0}, Case{2, 1}, Case{-2, -1}}) {
        rig.body->SetVelocity(forward * c.speed);
        Steps(1);
        EXPECT_EQ(car.VehicleDirection(), c.direction) << c.speed;
    }
}

TEST_F(CarPresentationTest, EngineHealthScalesTheThrottleAndBoostChargesBurnBackToBack) {
    Tarvik::DamageableObject* engine = nullptr;
    auto rig = DriveRig::Make("Car", {0, DriveRig::RideHeight, 0}, true, {}, [&](DriveRig& r) {
        auto& o = GameObject::Create("Engine");
        o.GetTransform().SetParent(&r.root->GetTransform(), false);
        engine = &o.AddComponent<Tarvik::DamageableObject>();
        r.car->EngineDamageableObject = engine;
        // Three charges of two seconds each. They are set before the car starts, which is how
        // BoostCount comes to be 3 without being written here.
        r.car->Boost = {3, 2, 1.5f};
    });
    auto& car = *rig.car;
    EXPECT_EQ(car.BoostCount, 3);
    // Half health with the pedal fully down gives an acceleration of 1 * 0.5. The loop expects
    // that value in each step, whether a charge is burning or not.
    engine->HealthPercent = 0.5f;
    rig.Pedals(1);
    rig.driver->SetBoost(true);
    int burning = 0;
    int charges = 0;
    bool was = false;
    // The 400 steps last 8 s, longer than the 6 s, or 300 steps, that three charges burn. A charge
    // is counted when InBoost turns from false to true, so the flag has to drop between charges
    // even with the button held. The tolerance of 3 steps leaves room for those gaps.
    for (int i = 0; i < 400; i++) {
        Steps(1);
        EXPECT_FLOAT_EQ(car.CurrentAcceleration, 0.5f);
        burning += car.InBoost ? 1 : 0;
        charges += car.InBoost && !was ? 1 : 0;
        was = car.InBoost;
    }
    EXPECT_EQ(charges, 3);
    EXPECT_NEAR(burning, 300, 3);
    EXPECT_EQ(car.BoostCount, 0);
    EXPECT_FALSE(car.InBoost);
    car.ResetVehicle();
    EXPECT_EQ(car.BoostCount, 0) << "a reset refills nothing";
}

}  // namespace
