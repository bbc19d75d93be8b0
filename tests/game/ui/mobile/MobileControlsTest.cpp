// The phone controls: tilt to steering, the on-screen wheel under a dragged pointer and on its return,
// and the sliding button panel.

#include "game/ui/mobile/MobileControls.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Mouse.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiTypes.h"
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
