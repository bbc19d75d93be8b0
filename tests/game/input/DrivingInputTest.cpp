/*
 * Checks the two players' driving action sets and the menu set by feeding virtual devices through
 * the engine's input system. A test builds a set, enables it, queues a key value or sends a wheel
 * report, and then reads the action or the callbacks it caused. Queued values reach the actions at
 * the next InputSystem::Update, so an update stands between each queued change and the check on
 * it. The input system is global, which is why the fixture resets it on both sides of a test.
 */
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "game/input/DrivingInput.h"
#include "game/input/MainMenuInput.h"
#include "tests/game/input/WheelFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Testing;
using Tarvik::P1Input;
using Tarvik::P2Input;

class DrivingInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first because it also drops registered layouts; registering before it
        // would leave the wheel layouts unknown to the test.
        InputSystem::Reset();
        SteeringWheelDevice::RegisterLayouts();
    }
    void TearDown() override { InputSystem::Reset(); }
    // Keeps the order of Actions(), so comparing two results checks the order of the actions as
    // well as their names.
    static std::vector<std::string> Names(Tarvik::ActionSetWrapper& set) {
        std::vector<std::string> names;
        for (InputAction* a : set.Actions())
            names.push_back(a->Name());
        return names;
    }
};

TEST_F(DrivingInputTest, BothSetsHoldTheSameActionsWithTheBindingLayoutOfTheProfiles) {
    P1Input p1;
    P2Input p2;
    EXPECT_EQ(Names(p1), Names(p2));
    ASSERT_EQ(Names(p1).size(), 15u);
    EXPECT_EQ(Names(p1).back(), "ViewDelta");
    for (InputAction* a : p1.Actions()) {
        if (a->Name() == "ViewDelta") {
            EXPECT_EQ(a->BindingCount(), 7);
            continue;
        }
        // An assertion and not an expectation, because the loop below reads bindings 0 to 3 and
        // needs all four to exist.
        ASSERT_EQ(a->BindingCount(), 4) << a->Name();
        const char* groups[] = {"Keyboard", "Keyboard", "Gamepad", "SteeringWheel"};
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(a->Binding(i).groups, groups[i]) << a->Name() << " " << i;
    }
    for (InputAction* a : p2.Actions()) {
        // Player 2 has two bindings for each action and one for ViewDelta, and the loop below
        // shows that none of them names a wheel or the mouse.
        ASSERT_EQ(a->BindingCount(), a->Name() == "ViewDelta" ? 1 : 2) << a->Name();
        for (const InputBinding* b : a->Bindings()) {
            EXPECT_EQ(b->path.find("SteeringWheel"), std::string::npos);
            EXPECT_EQ(b->path.find("Mouse"), std::string::npos);
        }
    }
    EXPECT_EQ(p1.SteeringWheelScheme().devices.front().devicePath, "<FanatecSteeringWheelDevice>");
    EXPECT_TRUE(p1.SteeringWheelScheme().devices.front().isOptional);
    EXPECT_EQ(p2.KeyboardScheme().devices.size(), 2u);
    EXPECT_EQ(p1.controlSchemes().front().name, "Gamepad");
}

// Binding 1 is the second keyboard slot, which has an empty path until the player assigns a key.
// The same key B is pressed before and after the override, so only the override can explain the
// difference.
TEST_F(DrivingInputTest, TheEmptySecondKeyActsOnlyOnceOverriddenAndSetsKeepTheirOwnStates) {
    Keyboard& keyboard = *InputSystem::AddDevice<Keyboard>(Keyboard::LayoutName);
    P1Input p1;
    P1Input other;
    p1.Enable();
    InputAction& handBrake = p1.Input().HandBrake();
    EXPECT_EQ(handBrake.Binding(1).path, "");
    InputSystem::QueueValue(*keyboard.KeyControl(Key::B), 1.0f);
    InputSystem::Update();
    EXPECT_FALSE(handBrake.IsPressed());
    // B goes back to 0 in the same update that follows the override, so the press after it is a
    // fresh change from 0 to 1 on the new binding.
    InputSystem::QueueValue(*keyboard.KeyControl(Key::B), 0.0f);
    handBrake.ApplyBindingOverride(1, "<Keyboard>/b");
    InputSystem::Update();
    InputSystem::QueueValue(*keyboard.KeyControl(Key::B), 1.0f);
    InputSystem::Update();
    EXPECT_TRUE(handBrake.IsPressed());
    EXPECT_FALSE(other.Input().HandBrake().IsPressed());  // a second instance is another set
    EXPECT_EQ(other.Input().HandBrake().Binding(1).overridePath, std::nullopt);
}

TEST_F(DrivingInputTest, TheWheelsDpadUpLeavesTheViewAloneAndCallbacksSwapPerObject) {
    FanatecSteeringWheelDevice* wheel = AddFanatec();
    P1Input p1;
    p1.Enable();
    InputSystem::Update();
    // Hat value 0 is d-pad up.
    Send(*wheel, FanatecReport().SetHat(0));
    EXPECT_EQ(p1.Input().ViewDelta().ReadVector2(), Vector2(0, 0));

    struct Listener : P1Input::IInputActions {
        std::vector<std::string> calls;
// Defines one override for each action in the list. The suffix tells the phase: "+" for started,
// "-" for canceled and none for the remaining one.
#define TARVIK_RECORD(Name)                                                                  \
    void On##Name(const InputActionContext& c) override {                                    \
        calls.push_back(std::string(#Name) + (c.Started() ? "+" : c.Canceled() ? "-" : "")); \
    }
        TARVIK_DRIVING_ACTIONS(TARVIK_RECORD)
#undef TARVIK_RECORD
    };
    Listener first;
    Listener second;
    p1.Input().SetCallbacks(&first);
    p1.Input().SetCallbacks(&second);  // the first object is detached
    Send(*wheel, FanatecReport().SetButton(4, true));
    Send(*wheel, FanatecReport());
    EXPECT_TRUE(first.calls.empty());
    // One press and release makes three calls: started and performed on the press, canceled on the
    // release.
    EXPECT_THAT(second.calls, ::testing::ElementsAre("ChangeView+", "ChangeView", "ChangeView-"));
    p1.Input().SetCallbacks(nullptr);
    Send(*wheel, FanatecReport().SetButton(4, true));
    // Still the three calls from before: with a null listener the new press is recorded nowhere.
    EXPECT_EQ(second.calls.size(), 3u);
}

TEST_F(DrivingInputTest, TheMenuSetsMapsSwitchAlone) {
    Tarvik::MainMenuInput menu;
    menu.Enable();
    menu.Input().Disable();
    EXPECT_FALSE(menu.Input().enabled());
    EXPECT_TRUE(menu.UI().enabled());
    EXPECT_TRUE(menu.AlwaysEnable().Pause().Enabled());
    // Compares addresses: the wrapper hands out the asset's own map, so enabling either one is the
    // same operation.
    EXPECT_EQ(&menu.UI().Get(), menu.asset().FindActionMap("UI"));
    // In a composite's text "|" separates the keys of one direction and "/" separates the
    // directions.
    EXPECT_EQ(menu.UI().Navigate().BindingDisplayString(1),
              "W|Up Arrow/A|Left Arrow/S|Down Arrow/D|Right Arrow");
}

}  // namespace
