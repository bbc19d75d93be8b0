/*
 * Checks how a car's lamps and brake glow answer to the brake, the gear and direct switching. The
 * fixture builds an inactive car with one body kit; a test adds its lamps and lighting component,
 * activates the root, then runs frames of a known length. Results are read from what would be
 * drawn: the material a lamp shows, its emission colour, or the brake value in the kit's property
 * block. One test drives the glow, two switch single lamps, and the last lets a controller switch
 * four lamps and records its events.
 */
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/lights/CarLighting.h"
#include "game/vehicle/lights/CarLightingOld.h"
#include "game/vehicle/lights/LightObject.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Engine::GameObject;
using Tarvik::CarLightType;
using Tarvik::LightObject;
using Tarvik::LightType;

// A menu car (its controller stays idle, so the test sets the brake value itself) with a body kit and
// lamps of each kind below it.
class CarLights : public Testing::RenderTest {
protected:
    // The root is made inactive before its components are added, so they wake only when a test
    // calls SetActive(true). Lamps and lighting added before that call are in place when the car
    // wakes.
    void SetUp() override {
        RenderTest::SetUp();
        off = std::make_shared<Engine::Material>(Engine::ShaderKind::Lamp);
        on = std::make_shared<Engine::Material>(Engine::ShaderKind::Lamp);
        broken = std::make_shared<Engine::Material>(Engine::ShaderKind::Lamp);
        root = &GameObject::Create("Car");
        root->SetActive(false);
        car = &root->AddComponent<Tarvik::CarController>();
        GameObject& kit = GameObject::Create("Body");
        kit.GetTransform().SetParent(&root->GetTransform(), false);
        body = &kit.AddComponent<Tarvik::BodyCarPart>();
        kit.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Meshes::Box({1, 1, 1}));
        auto& shell = kit.AddComponent<Engine::MeshRenderer>();
        body->RendererForChangeColor.emplace_back(&shell);
        car->SelectedBody = body;
    }

    // The lamp wears the unlit material at first and holds the lit and broken ones in its fields.
    // The tests call this before they activate the root.
    LightObject& Lamp(CarLightType type, bool soft = false, bool onAtStart = false) {
        GameObject& o = GameObject::Create("Lamp");
        o.GetTransform().SetParent(&root->GetTransform(), false);
        o.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Meshes::Box({0.2f, 0.1f, 0.05f}));
        o.AddComponent<Engine::MeshRenderer>().SetSharedMaterials({off});
        auto& lamp = o.AddComponent<LightObject>();
        lamp.CarLightType = type;
        lamp.OnLightMaterial = on;
        lamp.BrokenGlassMaterial = broken;
        lamp.IsSoftSwitch = soft;
        lamp.EnableOnStart = onAtStart;
        return lamp;
    }
    // Gives the address of the first shared material, so the tests compare identity and not
    // colour. The lamp's Renderer field is not filled by the fixture, so this is read only once
    // the root is active.
    static const Engine::Material* Shown(const LightObject& lamp) {
        return lamp.Renderer->SharedMaterials().front().get();
    }
    Engine::Color Emission(const LightObject& lamp) const {
        return lamp.Renderer->PropertyBlock().GetColor("_EmissionColor");
    }

    std::shared_ptr<Engine::Material> off, on, broken;
    GameObject* root = nullptr;
    Tarvik::CarController* car = nullptr;
    Tarvik::BodyCarPart* body = nullptr;
};

TEST_F(CarLights, TheBrakeGlowRisesWhileTheBrakeIsHeldAndFallsAtFourPerSecond) {
    auto& glow = root->AddComponent<Tarvik::CarLighting>();
    root->SetActive(true);
    RunFrames(1, 0.05);
    auto shown = [&] {
        return body->RendererForChangeColor.front()->PropertyBlock().GetFloat("_BrakeEmissionForce");
    };
    std::vector<float> values;
    // A frame of 0.05 s at 4 per second moves the glow by 0.2. The press in the first frame shows
    // in the second, and the release in the third shows in the fourth, so the glow peaks at 0.2.
    for (const float pedal : {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}) {
        car->CurrentBrake = pedal;
        RunFrames(1, 0.05);
        values.push_back(glow.BrakeForce);
        EXPECT_EQ(shown(), glow.BrakeForce);  // written into the kit's block as it changes
    }
    // Seen on the frame after the press; 0.2 a frame up, then down again.
    const std::vector<float> expected = {0, 0.2f, 0.2f, 0, 0, 0};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-5f) << i;
    // The main-light operations of the player's light input light nothing.
    glow.SwitchMainLights();
    glow.SetActiveLight(LightType::Main, true);
    RunFrames(2, 0.05);
    EXPECT_EQ(glow.BrakeForce, 0);
}

TEST_F(CarLights, HardLampsSwapMaterialsAndADeadLampStaysDark) {
    LightObject& lamp = Lamp(CarLightType::Main);
    root->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(lamp.LightIsOn());
    EXPECT_EQ(Shown(lamp), off.get());
    lamp.Switch(true, false);
    EXPECT_EQ(Shown(lamp), on.get());
    // Without arguments the switch flips the present state, so the lit lamp goes dark here.
    lamp.Switch();
    EXPECT_EQ(Shown(lamp), off.get());

    lamp.Switch(true, false);
    // This damage breaks the lamp while it is lit. From then on it shows the broken glass, whether
    // it is told to go off or on.
    lamp.SetDamage(1000);
    EXPECT_EQ(Shown(lamp), broken.get());
    lamp.Switch(false, true);
    lamp.Switch(true, true);
    EXPECT_EQ(Shown(lamp), broken.get());
}

TEST_F(CarLights, ASoftLampSwitchedOffMidFadeFadesFromWhiteToBlack) {
    LightObject& lamp = Lamp(CarLightType::Main, true, true);
    lamp.Intensity = 2;
    root->SetActive(true);
    lamp.TryInitSoftSwitch();
    RunFrames(1, 0.02);
    EXPECT_EQ(Shown(lamp), on.get());  // the lit material stays; only the emission changes
    // White times the intensity of 2 scales all four channels, alpha included.
    EXPECT_EQ(Emission(lamp), Engine::Color(2, 2, 2, 2));  // the forced start is at the target at once
    lamp.Switch(false, false);
    // Switching off starts the fade from plain white, not from the doubled white the lamp was
    // showing.
    EXPECT_EQ(Emission(lamp), Engine::Color(1, 1, 1, 1));
    lamp.Switch(true, false);
    // Switching on again starts from black times 2, which leaves the colour at 0 and the alpha at
    // 2. The ten frames that follow last 0.2 s, twice the fade's length.
    EXPECT_EQ(Emission(lamp), Engine::Color(0, 0, 0, 2));
    RunFrames(10, 0.02);  // 0.1 s at speed 10
    EXPECT_EQ(Emission(lamp), Engine::Color(2, 2, 2, 2));
    // Asked again for the state it is in: nothing restarts.
    lamp.Switch(true, false);
    EXPECT_EQ(Emission(lamp), Engine::Color(2, 2, 2, 2));
}

TEST_F(CarLights, TheLampControllerFollowsBrakeAndGearAndTogglesTheSignals) {
    LightObject& brake = Lamp(CarLightType::Brake);
    LightObject& reverse = Lamp(CarLightType::Reverse);
    LightObject& left = Lamp(CarLightType::TurnLeft);
    LightObject& right = Lamp(CarLightType::TurnRight);
    auto& lamps = root->AddComponent<Tarvik::CarLightingOld>();
    root->SetActive(true);
    RunFrames(1);
    std::vector<std::pair<LightType, bool>> events;
    // The listener is added after the first frame, so nothing raised while the car wakes is
    // recorded.
    lamps.OnSetActiveLight.Add([&](LightType t, bool v) { events.emplace_back(t, v); });

    car->CurrentBrake = 0.5f;
    RunFrames(1);
    EXPECT_TRUE(brake.LightIsOn());
    // The gear lamps change inside the call, with no frame run in between, while the brake lamp
    // above was given a frame to follow the pedal.
    car->SetCurrentGear(-1);
    EXPECT_TRUE(reverse.LightIsOn());
    car->SetCurrentGear(1);
    EXPECT_FALSE(reverse.LightIsOn());
    // Drops the events of the brake and gear steps, so the list compared at the end holds only the
    // turn signals.
    events.clear();

    lamps.SetActiveLight(LightType::TurnLeft, true);
    EXPECT_TRUE(left.LightIsOn());
    RunFrames(30, 0.02);  // 0.6 s: into the dark half
    EXPECT_FALSE(left.LightIsOn());
    // The alarm takes over from the left signal in its dark half and lights both sides at once,
    // without waiting for a frame.
    lamps.SetActiveLight(LightType::Alarm, true);
    EXPECT_TRUE(left.LightIsOn());
    EXPECT_TRUE(right.LightIsOn());
    lamps.SetActiveLight(LightType::Alarm, false);  // the signals toggle whatever the value
    EXPECT_FALSE(left.LightIsOn());
    EXPECT_EQ(lamps.CurrentTurnsState, Tarvik::TurnsStates::Off);
    // One event for each call, carrying the value that was passed in. The blinking during the 0.6
    // s adds none, and neither does the change from left signal to alarm.
    const std::vector<std::pair<LightType, bool>> expected = {
        {LightType::TurnLeft, true}, {LightType::Alarm, true}, {LightType::Alarm, false}};
    EXPECT_EQ(events, expected);
}

}  // namespace
