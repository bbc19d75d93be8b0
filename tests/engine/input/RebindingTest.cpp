/*
 * Interactive rebinding is driven from start to finish: an operation listens for one binding of an
 * action, virtual devices supply the input, and the chosen control ends up as an override path on
 * that binding. The fixture loads a small action set for each test and counts completed and
 * canceled operations through callbacks. The tests then check which controls are accepted, which
 * are ignored, and how the chosen path is spelled.
 */
#include "engine/input/InputActionSet.h"
#include "engine/input/Rebinding.h"
#include "tests/engine/input/InputFixture.h"

namespace {

using namespace Engine;
using Testing::InputTest;

// The order of the bindings matters: the tests address the keyboard binding as 0 and the gamepad
// binding as 1.
constexpr const char* Document = R"json({
  "name": "Rebind",
  "maps": [{"name": "Input", "actions": [{"name": "Boost", "type": "Button"}],
    "bindings": [
      {"path": "<Keyboard>/f", "groups": "Keyboard", "action": "Boost"},
      {"path": "<Gamepad>/buttonSouth", "groups": "Gamepad", "action": "Boost"}
    ]}],
  "controlSchemes": [
    {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"devicePath": "<Keyboard>"}, {"devicePath": "<Mouse>", "isOptional": true}]},
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>"}]}
  ]
})json";

class RebindingTest : public InputTest {
protected:
    void SetUp() override {
        // The base class resets the input system, which has to happen before the action set is
        // loaded.
        InputTest::SetUp();
        set = InputActionSet::FromJson(Document, "rebind.json");
        ASSERT_NE(set, nullptr);
        boost = set->FindAction("Boost", true);
    }
    // Sets up the filters and counters before Start, so no input is judged without them. The
    // caller has to keep the returned operation alive while it sends input.
    std::unique_ptr<RebindingOperation> Rebind(int binding, const char* group) {
        auto op = boost->PerformInteractiveRebinding(binding);
        op->WithBindingGroup(group)
            .WithCancelingThrough("<Keyboard>/escape")
            .WithControlsExcluding("<Gamepad>/leftStick/x")
            .WithControlsExcluding("<Gamepad>/leftStick/y")
            .OnComplete([this](RebindingOperation&) { completed++; })
            .OnCancel([this](RebindingOperation&) { canceled++; });
        op->Start();
        return op;
    }

    std::unique_ptr<InputActionSet> set;
    InputAction* boost = nullptr;
    int completed = 0;
    int canceled = 0;
};

TEST_F(RebindingTest, TakesOnlyControlsOfTheSchemeAndSpellsThemLikeTheDefaults) {
    Keyboard& keyboard = AddKeyboard();
    Gamepad& pad = AddGamepad(Gamepad::DualShockLayoutName);
    auto op = Rebind(1, "Gamepad");
    Press(keyboard, "g");                         // not a pad
    // Pushing the stick moves the x axis and its left half together. Without the two exclusions,
    // the full axis could be chosen.
    Press(pad, "leftStick", Vector2(-1, 0.05f));  // the axes are excluded; the half axis is taken
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(op->SelectedPath(), "<Gamepad>/leftStick/left");
    EXPECT_EQ(boost->Binding(1).overridePath, "<Gamepad>/leftStick/left");
    EXPECT_FALSE(op->Started());

    // Returns the stick to rest before the next operation starts.
    Release(pad, "leftStick");
    auto again = Rebind(1, "Gamepad");
    Press(pad, "buttonNorth", 1);
    EXPECT_EQ(boost->Binding(1).overridePath, "<Gamepad>/buttonNorth");
}

TEST_F(RebindingTest, IgnoresHeldAndPointerControlsAndCancelsThroughEscape) {
    Keyboard& keyboard = AddKeyboard();
    Mouse& mouse = AddMouse();
    // Pressed before the operation starts, so the key is already down when listening begins.
    Press(keyboard, "h");
    auto op = Rebind(0, "Keyboard");
    Press(keyboard, "h", 1);  // still the same press
    // Pointer movement gives large values, but it must not count as choosing a control.
    Press(mouse, "position", Vector2(300, 200));
    Press(mouse, "delta", Vector2(40, 0));
    EXPECT_EQ(completed, 0);
    // Escape belongs to the keyboard scheme too, yet it cancels instead of being bound, and the
    // binding keeps no override.
    Press(keyboard, "escape");
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(boost->Binding(0).overridePath.has_value());

    auto mouseButton = Rebind(0, "Keyboard");  // the mouse is an optional device of the scheme
    Press(mouse, "rightButton");
    EXPECT_EQ(boost->Binding(0).overridePath, "<Mouse>/rightButton");
    EXPECT_EQ(boost->BindingDisplayString(0), "Right Button");
}

}  // namespace
