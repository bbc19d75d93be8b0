// The phone controls: tilt to steering, the on-screen wheel under a dragged pointer and on its return,
// letting go of the steering when switched off, the sliding button panel, and leaving the race's events
// when the scene is torn down.

#include "engine/input/Accelerometer.h"
#include "game/ui/mobile/MobileControls.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Mouse.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiTypes.h"
#include "game/input/UserInput.h"
#include "game/race/BaseRaceRegimeEntity.h"
#include "game/race/GameController.h"
#include "game/vehicle/sound/VehicleSFX.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;
using Tarvik::AccelerometerControl;
using Tarvik::MobileButtonsPanel;
using Tarvik::SteerWheelControlUI;

class MobileControlsTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Engine::RegisterUiTypes();
        Engine::Graphics::SetOutputSize(1920, 1080);
        InputSystem::Reset();
        Tarvik::RegisterMobileTypes();
    }
    void TearDown() override {
        InputSystem::Reset();
        RuntimeTest::TearDown();
        Engine::Graphics::SetOutputSize(1280, 720);
    }
    // A centred box on a new canvas.
    static RectTransform& AddBox(const char* name, Vector2 size) {
        auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
        GameObject& o = GameObject::Create(name);
        o.GetTransform().SetParent(&canvas.GetTransform(), false);
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetSizeDelta(size);
        return rect;
    }
};

TEST_F(MobileControlsTest, TiltBeyondTheDeadZoneSteersAndTheSlideIsAdded) {
    auto& tilt = GameObject::Create("Tilt").AddComponent<AccelerometerControl>();
    struct Case {
        float reading, slide, steering;
    };
    for (const Case c : {Case{0.05f, 0, 0}, Case{0.5f, 0, 80.0f / 90}, Case{1, 0, 1}, Case{-1, 0, -1},
                         Case{0, 20, 20.0f / 90}}) {
        EXPECT_NEAR(tilt.Target(c.reading * 90, c.slide), c.steering, 1e-5) << c.reading;
    }
}

TEST_F(MobileControlsTest, TheTiltSwitchesTheSensorOnWhenShownAndAgainWhenTheGameRegainsFocus) {
    Engine::Accelerometer* sensor =
        InputSystem::AddDevice<Engine::Accelerometer>(Engine::Accelerometer::LayoutName);
    ASSERT_EQ(Engine::Accelerometer::Current(), sensor);
    InputSystem::DisableDevice(*sensor);
    auto& tilt = GameObject::Create("Tilt").AddComponent<AccelerometerControl>();
    EXPECT_TRUE(sensor->Enabled());
    // The platform switched it off while the game was in the background.
    InputSystem::SetFocus(false);
    InputSystem::DisableDevice(*sensor);
    InputSystem::SetFocus(true);
    EXPECT_TRUE(sensor->Enabled());
    // Hidden, the tilt leaves the sensor off whatever the focus does.
    tilt.GetGameObject().SetActive(false);
    EXPECT_FALSE(sensor->Enabled());
    InputSystem::SetFocus(false);
    InputSystem::SetFocus(true);
    EXPECT_FALSE(sensor->Enabled());
}

TEST_F(MobileControlsTest, TheWheelTurnsWithThePointerUpToItsLimitAndReturnsWhenLetGo) {
    Mouse* mouse = InputSystem::AddDevice<Mouse>(Mouse::LayoutName);
    RectTransform& rect = AddBox("Wheel", {300, 300});
    auto& wheel = rect.GetGameObject().AddComponent<SteerWheelControlUI>();
    RunFrames(1);
    const Vector2 centre = rect.ScreenRect().Center();
    const auto pointerAt = [&](Vector2 offset) {
        InputSystem::QueueValue(mouse->Position(), InputValue(centre + offset));
        InputSystem::Update();
    };
    PointerEventData press;
    press.Position = centre + Vector2{100, 0};
    pointerAt({100, 0});
    wheel.OnPointerDown(press);
    pointerAt({0, 100});  // a quarter turn counter-clockwise
    RunFrames(1, 0.02);
    EXPECT_NEAR(wheel.CurrentSteerAngle, 90, 1e-3);
    EXPECT_NEAR(wheel.HorizontalAxis, 0, 1e-6);  // no driver in the scene: nothing is sent
    pointerAt({-100, 0});
    RunFrames(1, 0.02);
    pointerAt({0, -100});
    RunFrames(1, 0.02);
    EXPECT_FLOAT_EQ(wheel.CurrentSteerAngle, 180);  // stops at the limit

    wheel.OnPointerUp(press);
    wheel.CurrentSteerAngle = 90;
    RunFrames(12, 0.02);  // 360 degrees a second: back in a quarter second
    EXPECT_GT(wheel.CurrentSteerAngle, 0);
    RunFrames(1, 0.02);
    EXPECT_FLOAT_EQ(wheel.CurrentSteerAngle, 0);
}

TEST_F(MobileControlsTest, ASteeringControlSwitchedOffLetsGoOfTheSteering) {
    // Tilt or the wheel turned, then the player picks the buttons in the pause menu: the car must not
    // keep the last steering value.
    Mouse* mouse = InputSystem::AddDevice<Mouse>(Mouse::LayoutName);
    auto& input = GameObject::Create("Input").AddComponent<Tarvik::UserInput>();
    RectTransform& rect = AddBox("Wheel", {300, 300});
    auto& wheel = rect.GetGameObject().AddComponent<SteerWheelControlUI>();
    RunFrames(1);
    const Vector2 centre = rect.ScreenRect().Center();
    PointerEventData press;
    press.Position = centre + Vector2{100, 0};
    InputSystem::QueueValue(mouse->Position(), InputValue(press.Position));
    InputSystem::Update();
    wheel.OnPointerDown(press);
    InputSystem::QueueValue(mouse->Position(), InputValue(centre + Vector2{0, 100}));
    InputSystem::Update();
    RunFrames(1, 0.02);
    ASSERT_NEAR(wheel.HorizontalAxis, -0.5f, 1e-4);
    ASSERT_NEAR(input.SteerLeft, 0.5f, 1e-4);

    rect.GetGameObject().SetActive(false);
    EXPECT_EQ(wheel.HorizontalAxis, 0);
    EXPECT_EQ(input.SteerLeft, 0);
    EXPECT_EQ(input.SteerRight, 0);

    // The tilt's switch-off does the same.
    auto& tilt = GameObject::Create("Tilt").AddComponent<AccelerometerControl>();
    input.SetHorizontal(0.7f);
    tilt.HorizontalAxis = 0.7f;
    tilt.GetGameObject().SetActive(false);
    EXPECT_EQ(tilt.HorizontalAxis, 0);
    EXPECT_EQ(input.SteerRight, 0);
}

TEST_F(MobileControlsTest, ThePhoneControlsAndThePauseMuteLeaveTheRacesEventsWhenDestroyed) {
    // The race driver raises its pause from its own teardown; whoever was destroyed before it in the same
    // scene must no longer be listening.
    GameObject& scene = GameObject::Create("Scene");
    GameObject& mobile = GameObject::Create("Mobile");
    mobile.GetTransform().SetParent(&scene.GetTransform());
    mobile.AddComponent<RectTransform>();
    mobile.AddComponent<Tarvik::MobileUI>();
    GameObject& sound = GameObject::Create("Sound");
    sound.GetTransform().SetParent(&scene.GetTransform());
    sound.AddComponent<Tarvik::AudioPauseController>();
    GameObject& race = GameObject::Create("Race");
    race.GetTransform().SetParent(&scene.GetTransform());
    auto& probe = race.AddComponent<Testing::Probe>();
    auto& game = race.AddComponent<Tarvik::GameController>();
    game.RegimeEntity = &race.AddComponent<Tarvik::BaseRaceRegimeEntity>();
    game.IsLoaded = true;
    RunFrames(2);
    ASSERT_EQ(game.OnChangePause.Count(), 2);
    ASSERT_EQ(game.OnEndGameAction.Count(), 1);
    int pauseListeners = -1;
    int endListeners = -1;
    probe.onDestroy = [&](Testing::Probe&) {
        pauseListeners = game.OnChangePause.Count();
        endListeners = game.OnEndGameAction.Count();
    };
    DestroyImmediate(&scene);
    EXPECT_EQ(pauseListeners, 0);
    EXPECT_EQ(endListeners, 0);
}

TEST_F(MobileControlsTest, ThePanelSlidesOpenAndClosedAtItsSpeed) {
    RectTransform& rect = AddBox("Panel", {400, 200});
    auto& panel = rect.GetGameObject().AddComponent<MobileButtonsPanel>();
    panel.CloseY = -500;
    panel.OpenY = 0;
    RunFrames(1, 0.02);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -500);
    panel.Open();
    RunFrames(24, 0.02);
    EXPECT_LT(rect.AnchoredPosition().y, 0);
    RunFrames(1, 0.02);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 0);  // 500 units at 1000 a second
    panel.Close();
    RunFrames(30, 0.02);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -500);
}

}  // namespace
