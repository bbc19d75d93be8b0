/*
 * An action set is read from a JSON document, simulated devices are pressed and released, and the
 * callbacks and values of the actions are checked. A device change passes through the bindings,
 * with their composites and processors, to the action, which moves through its phases and calls
 * its handlers. Actions react once they are enabled, and the state held at that moment is taken up
 * in the next Update if the action asks for it. The set is parsed anew for each test, so overrides
 * and enabled maps do not leak from one to another.
 */
#include "engine/input/InputActionSet.h"
#include "engine/input/InputUser.h"
#include "engine/platform/Log.h"
#include "tests/engine/input/InputFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using ::testing::ElementsAre;
using Testing::InputTest;

// A small set in the document format: one map of driving-like actions, one menu-like map.
constexpr const char* Document = R"json({
  "name": "Test",
  "maps": [
    {"name": "Drive", "id": "m1", "actions": [
        {"name": "Throttle", "type": "Value", "id": "a1", "expectedControlType": "Axis", "processors": "",
         "interactions": "", "initialStateCheck": true},
        {"name": "Brake", "type": "Button", "id": "a2", "expectedControlType": "Button", "initialStateCheck": false},
        {"name": "Look", "type": "Value", "id": "a3", "expectedControlType": "Vector2", "initialStateCheck": true},
        {"name": "Zoom", "type": "Value", "id": "a4", "expectedControlType": "Axis", "initialStateCheck": true},
        {"name": "Point", "type": "PassThrough", "id": "a5", "expectedControlType": "Vector2", "initialStateCheck": true}
      ],
      "bindings": [
        {"name": "", "id": "b1", "path": "<Keyboard>/w", "groups": "Keyboard", "action": "Throttle"},
        {"name": "", "id": "b2", "path": "<Keyboard>/upArrow", "groups": "Keyboard", "action": "Throttle"},
        {"name": "", "id": "b3", "path": "<Gamepad>/rightTrigger", "groups": "Gamepad", "action": "Throttle"},
        {"name": "", "id": "b4", "path": "", "groups": "Keyboard", "action": "Brake"},
        {"name": "", "id": "b5", "path": "<Gamepad>/leftTrigger", "groups": "Gamepad", "action": "Brake"},
        {"name": "Keys", "id": "b6", "path": "2DVector", "action": "Look", "isComposite": true},
        {"name": "up", "id": "b7", "path": "<Keyboard>/i", "groups": "Keyboard", "action": "Look", "isPartOfComposite": true},
        {"name": "up", "id": "b8", "path": "<Keyboard>/numpad8", "groups": "Keyboard", "action": "Look", "isPartOfComposite": true},
        {"name": "down", "id": "b9", "path": "", "action": "Look", "isPartOfComposite": true},
        {"name": "right", "id": "b10", "path": "<Keyboard>/l", "groups": "Keyboard", "action": "Look", "isPartOfComposite": true},
        {"name": "Empty", "id": "b11", "path": "2DVector", "action": "Look", "isComposite": true},
        {"name": "", "id": "b12", "path": "<Gamepad>/rightStick", "processors": "ScaleVector2(x=2,y=-1)", "groups": "Gamepad", "action": "Look"},
        {"name": "", "id": "b13", "path": "<Mouse>/scroll/y", "processors": "Scale(factor=-0.001)", "action": "Zoom"},
        {"name": "Triggers", "id": "b14", "path": "1DAxis", "processors": "Scale(factor=0.1)", "action": "Zoom", "isComposite": true},
        {"name": "negative", "id": "b15", "path": "<Gamepad>/rightTrigger", "action": "Zoom", "isPartOfComposite": true},
        {"name": "positive", "id": "b16", "path": "<Gamepad>/leftTrigger", "action": "Zoom", "isPartOfComposite": true},
        {"name": "", "id": "b17", "path": "<Mouse>/position", "action": "Point"}
      ]},
    {"name": "Menu", "id": "m2", "actions": [
        {"name": "Pause", "type": "Button", "id": "a6"},
        {"name": "Cancel", "type": "Button", "id": "a7"}
      ],
      "bindings": [
        {"name": "", "id": "b18", "path": "<Keyboard>/escape", "groups": "Keyboard", "action": "Pause"},
        {"name": "", "id": "b19", "path": "*/{Cancel}", "groups": "Keyboard;Gamepad", "action": "Cancel"}
      ]}
  ],
  "controlSchemes": [
    {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]},
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]}
  ]
})json";

// Records every phase of the actions it is attached to: "Name:phase:value".
struct Recorder {
    std::vector<std::string> calls;
    // The handlers capture this, so the recorder must stay at its address for as long as an
    // attached action can call them.
    void Attach(InputAction& action) {
        for (auto* handlers : {&action.Started(), &action.Performed(), &action.Canceled()}) {
            handlers->Add([this](const InputActionContext& c) {
                const char* phase = c.Started() ? "started" : c.Performed() ? "performed" : "canceled";
                // One-number values print as "1" or "0.25". Vectors add the second number, as in
                // "Point:performed:5,6".
                std::string value = fmt::format("{}", c.ReadValue().v[0]);
                if (c.ReadValue().size == 2)
                    value += fmt::format(",{}", c.ReadValue().v[1]);
                calls.push_back(c.Action().Name() + ":" + phase + ":" + value);
            });
        }
    }
    // Returns the calls and leaves the list empty, so each check covers just what happened since
    // the last one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class ActionTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        set = InputActionSet::FromJson(Document, "test.inputactions");
        // A fatal failure in SetUp keeps the test body from running, so tests can use the set
        // without a null check.
        ASSERT_NE(set, nullptr);
    }
    // With true, an unknown name throws instead of giving null, so the dereference is valid. The
    // reference lives as long as the set.
    InputAction& Action(const char* name) { return *set->FindAction(name, true); }

    std::unique_ptr<InputActionSet> set;
    Recorder recorder;
};

TEST_F(ActionTest, ValueActionsStartPerformAndCancelAndTheLargestMagnitudeWins) {
    Keyboard& keyboard = AddKeyboard();
    Gamepad& pad = AddGamepad();
    InputAction& throttle = Action("Throttle");
    recorder.Attach(throttle);
    throttle.Enable();
    Update();
    Press(keyboard, "w");
    Press(keyboard, "upArrow");  // same value: nothing
    Release(keyboard, "w");      // up still held: nothing
    // Two keys of value 1 drive the action, and it stays at 1 until both are up. The second press
    // and the first release change nothing, so a single start and perform are expected.
    EXPECT_THAT(recorder.Take(), ElementsAre("Throttle:started:1", "Throttle:performed:1"));
    Release(keyboard, "upArrow");
    EXPECT_THAT(recorder.Take(), ElementsAre("Throttle:canceled:0"));
    // A Value action has no press point: 0.25 already starts it, and each further change performs
    // again.
    Press(pad, "rightTrigger", 0.25f);
    Press(pad, "rightTrigger", 0.5f);
    // The active control is the one whose value the action currently takes.
    EXPECT_EQ(throttle.ActiveControl(), &pad.RightTrigger());
    Release(pad, "rightTrigger");
    EXPECT_THAT(recorder.Take(), ElementsAre("Throttle:started:0.25", "Throttle:performed:0.25",
                                             "Throttle:performed:0.5", "Throttle:canceled:0"));
}

TEST_F(ActionTest, ButtonsActAtThePressPointAndIgnoreWhatIsHeldWhenEnabled) {
    Gamepad& pad = AddGamepad();
    InputAction& brake = Action("Brake");
    recorder.Attach(brake);
    // Pressed before Enable on purpose: this action has its initial state check off, so a trigger
    // already held must not count as a press.
    Press(pad, "leftTrigger", 0.9f);
    brake.Enable();
    Update();
    Press(pad, "leftTrigger", 1.0f);  // held since before: ignored until let go
    EXPECT_TRUE(recorder.Take().empty());
    Release(pad, "leftTrigger");
    Press(pad, "leftTrigger", 0.3f);  // below the press point
    EXPECT_FALSE(brake.IsPressed());
    // The press point lies above 0.3 and at most at 0.6. The release point is lower, between 0.2
    // and 0.4, so a trigger trembling around the press point does not press again and again.
    Press(pad, "leftTrigger", 0.6f);
    EXPECT_TRUE(brake.WasPressedThisFrame());
    Press(pad, "leftTrigger", 0.4f);  // above the release point: still held
    EXPECT_TRUE(brake.IsPressed());
    Press(pad, "leftTrigger", 0.2f);
    EXPECT_TRUE(brake.WasReleasedThisFrame());
    // The start reports 0.6, the value that crossed the press point. The cancel reports 0 although
    // the trigger still stands at 0.2.
    EXPECT_THAT(recorder.Take(), ElementsAre("Brake:started:0.6", "Brake:performed:0.6", "Brake:canceled:0"));
}

TEST_F(ActionTest, InitialStateIsCheckedInTheNextUpdateAndDisablingCancels) {
    Keyboard& keyboard = AddKeyboard();
    InputAction& throttle = Action("Throttle");
    Press(keyboard, "w");
    // Enabling calls no handlers. The held key is looked at in the next Update, which gives the
    // caller time to attach them.
    throttle.Enable();
    recorder.Attach(throttle);  // handlers attached after enabling still hear the held key
    EXPECT_TRUE(recorder.calls.empty());
    Update();
    EXPECT_THAT(recorder.Take(), ElementsAre("Throttle:started:1", "Throttle:performed:1"));
    // The cancel comes from within Disable, while the key is still down.
    throttle.Disable();
    EXPECT_THAT(recorder.Take(), ElementsAre("Throttle:canceled:0"));
    EXPECT_EQ(throttle.Phase(), InputActionPhase::Disabled);
    // A disabled action reads 0 even though "w" is held.
    EXPECT_EQ(throttle.ReadFloat(), 0);
}

TEST_F(ActionTest, PassThroughPerformsOnEveryChange) {
    Mouse& mouse = AddMouse();
    InputAction& point = Action("Point");
    recorder.Attach(point);
    // Set before enabling, so the first call below comes from the initial state check in Update.
    Press(mouse, "position", Vector2(5, 6));
    point.Enable();
    Update();  // initial state
    Press(mouse, "position", Vector2(7, 6));
    // A Value action would cancel at zero. A PassThrough action treats zero as one more change and
    // performs.
    Press(mouse, "position", Vector2(0, 0));
    EXPECT_THAT(recorder.Take(),
                ElementsAre("Point:performed:5,6", "Point:performed:7,6", "Point:performed:0,0"));
}

TEST_F(ActionTest, CompositesReadTheirPartsThroughProcessors) {
    Keyboard& keyboard = AddKeyboard();
    Gamepad& pad = AddGamepad();
    Mouse& mouse = AddMouse();
    set->Enable();
    Update();
    InputAction& look = Action("Look");
    InputAction& zoom = Action("Zoom");
    // Part "up" is bound to both "i" and "numpad8"; either key is enough to drive it.
    Press(keyboard, "numpad8");  // the second binding of a repeated part
    EXPECT_EQ(look.ReadVector2(), Vector2(0, 1));
    Press(keyboard, "l");
    // Up and right together make (1, 1), which has length 1.41. Each part is divided by that,
    // giving 0.7071.
    EXPECT_NEAR(look.ReadVector2().x, 0.70710677f, 1e-6f);  // shortened to length 1
    Release(keyboard, "numpad8");
    Release(keyboard, "l");
    // The stick counts as fully deflected at 0.925, so it reads 1 before scaling. Without that,
    // the result would be 1.85 instead of 2.
    Press(pad, "rightStick", Vector2(0.925f, 0));
    EXPECT_NEAR(look.ReadVector2().x, 2, 1e-6f);  // ScaleVector2(x=2), full deflection

    Press(pad, "leftTrigger", 1);
    // The positive part gives 1, and the factor 0.1 of the composite applies to the combined
    // value.
    EXPECT_FLOAT_EQ(zoom.ReadFloat(), 0.1f);
    Release(pad, "leftTrigger");
    // The left trigger was released first, so the negative part acts alone: -0.5 * 0.1 = -0.05.
    Press(pad, "rightTrigger", 0.5f);
    EXPECT_FLOAT_EQ(zoom.ReadFloat(), -0.05f);
    Release(pad, "rightTrigger");
    Press(mouse, "scroll", Vector2(0, 120));
    // 120 * -0.001 = -0.12, through the processor of the plain scroll binding.
    EXPECT_FLOAT_EQ(zoom.ReadFloat(), -0.12f);
    Update();  // the delta returns to zero, and so does the action
    EXPECT_EQ(zoom.Phase(), InputActionPhase::Waiting);
    // Index 0 is the head of the first composite. Keys for the same part are joined with "|" and
    // different parts with "/", while the unbound "down" leaves no gap.
    EXPECT_EQ(look.BindingDisplayString(0), "I|Numpad 8/L");
    // Indexes count heads and parts alike: the first composite and its four parts take 0 to 4, so
    // the empty one is 5.
    EXPECT_EQ(look.BindingDisplayString(5), "");  // the composite without parts
}

TEST_F(ActionTest, OverridesBindAndUnbindAndAreShownInDisplayTexts) {
    Keyboard& keyboard = AddKeyboard();
    InputAction& brake = Action("Brake");
    InputAction& throttle = Action("Throttle");
    set->Enable();
    Press(keyboard, "space");
    EXPECT_FALSE(brake.IsPressed());  // the empty default binds nothing
    Release(keyboard, "space");
    // The index counts the bindings of this action alone, so 0 is the keyboard binding with the
    // empty path. The set is already enabled, and the change must work without enabling it again.
    brake.ApplyBindingOverride(0, "<Keyboard>/space");
    throttle.ApplyBindingOverride(0, "");  // an empty override unbinds
    Press(keyboard, "space");
    EXPECT_TRUE(brake.IsPressed());
    Press(keyboard, "w");
    EXPECT_EQ(throttle.ReadFloat(), 0);
    EXPECT_EQ(brake.BindingDisplayString(0), "Space");
    EXPECT_EQ(throttle.BindingDisplayString(0), "");
    // An override is kept beside the path, which is what lets RemoveBindingOverride return to the
    // default.
    EXPECT_EQ(throttle.Binding(0).path, "<Keyboard>/w");  // the default stays
    throttle.RemoveBindingOverride(0);
    Press(keyboard, "w", 1);
    // The key was already down when its binding came back, so it is let go and pressed again to
    // give a fresh change.
    Release(keyboard, "w");
    Press(keyboard, "w");
    EXPECT_EQ(throttle.ReadFloat(), 1);
    // Unknown stored paths bind nothing, without an error.
    LogCapture log;
    // Index 1 is the "upArrow" binding. A stored path for a kind of device that is not there must
    // not spoil loading a player's settings.
    throttle.ApplyBindingOverride(1, "<Joystick>/trigger");
    Update();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Throttle has three bindings, 0 to 2. An index outside them is an error, unlike an unknown
    // path.
    throttle.ApplyBindingOverride(9, "<Keyboard>/x");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ActionTest, AMapEnabledInsideAHandlerDoesNotSeeTheEventBeingDelivered) {
    Keyboard& keyboard = AddKeyboard();
    InputAction& pause = Action("Pause");
    InputAction& cancel = Action("Cancel");
    recorder.Attach(cancel);
    pause.Started().Add([&](const InputActionContext&) { set->FindActionMap("Menu")->Enable(); });
    pause.Enable();
    Press(keyboard, "escape");
    EXPECT_TRUE(cancel.Enabled());
    Release(keyboard, "escape");
    // Neither the press that enabled the map nor its release may reach Cancel, or one key press
    // would open a menu and close it again.
    EXPECT_TRUE(recorder.Take().empty());
    // The first new press after that release counts. The Pause handler runs again too, and
    // enabling an enabled map must not disturb Cancel.
    Press(keyboard, "escape");
    EXPECT_THAT(recorder.Take(), ElementsAre("Cancel:started:1", "Cancel:performed:1"));
}

TEST_F(ActionTest, HandlersMayDisableAndUnsubscribeWhileTheyRun) {
    Keyboard& keyboard = AddKeyboard();
    InputAction& throttle = Action("Throttle");
    std::vector<std::string> order;
    // Declared ahead of the first handler, which captures it by reference. It gets its value
    // before a key is pressed, so the handler removes the right subscription.
    EventToken second;
    throttle.Started().Add([&](const InputActionContext&) {
        order.push_back("first");
        // The removal happens during delivery, so the second handler must be skipped in this same
        // round.
        throttle.Started().Remove(second);
    });
    second = throttle.Started().Add([&](const InputActionContext&) { order.push_back("second"); });
    // Disabling inside Performed calls the Canceled handlers before the outer delivery has
    // finished.
    throttle.Performed().Add([&](const InputActionContext&) { throttle.Disable(); });
    // The context must still name the control that drove the action, so the cancel caused by
    // Disable records "w".
    throttle.Canceled().Add([&](const InputActionContext& c) { order.push_back(c.Control()->Name()); });
    throttle.Enable();
    Press(keyboard, "w");
    // No "second" between the two entries shows that the removal worked at once.
    EXPECT_THAT(order, ElementsAre("first", "w"));
    EXPECT_FALSE(throttle.Enabled());
}

TEST_F(ActionTest, ARemovedDeviceCancelsWhatItDrives) {
    Gamepad& pad = AddGamepad();
    InputAction& throttle = Action("Throttle");
    recorder.Attach(throttle);
    throttle.Enable();
    Press(pad, "rightTrigger", 0.8f);
    // The trigger is not released by hand; taking the device away has to bring the action back to
    // 0 by the next Update.
    InputSystem::RemoveDevice(pad);
    Update();
    EXPECT_THAT(recorder.Take(),
                ElementsAre("Throttle:started:0.8", "Throttle:performed:0.8", "Throttle:canceled:0"));
}

TEST_F(ActionTest, UsersRestrictTheirSetToPairedDevicesUntilRemoved) {
    Keyboard& keyboard = AddKeyboard();
    Gamepad& mine = AddGamepad();
    Gamepad& other = AddGamepad();
    InputAction& throttle = Action("Throttle");
    // Called without a user, pairing creates a new one. From the association on, the set listens
    // to this user's devices alone.
    InputUser user = InputUser::PerformPairingWithDevice(keyboard);
    user.AssociateActionsWithUser(set.get());
    throttle.Enable();
    Press(other, "rightTrigger", 1);
    // The second gamepad belongs to nobody, so its full trigger must not reach the set.
    EXPECT_EQ(throttle.ReadFloat(), 0);
    // Passing the user adds the gamepad to it, and the set accepts that device without being
    // associated again.
    InputUser::PerformPairingWithDevice(mine, user);  // the restriction follows pairings
    Press(mine, "rightTrigger", 1);
    EXPECT_EQ(throttle.ReadFloat(), 1);
    Release(mine, "rightTrigger");

    Gamepad& unplugged = AddGamepad();
    InputSystem::RemoveDevice(unplugged);
    // A device that has been removed cannot be paired, so no valid user comes back.
    EXPECT_FALSE(InputUser::PerformPairingWithDevice(unplugged).Valid());
    // The keyboard and one gamepad; the failed pairing added nothing.
    EXPECT_EQ(user.PairedDevices().size(), 2u);

    user.UnpairDevicesAndRemoveUser();
    EXPECT_FALSE(user.Valid());
    // No device list means no restriction, which differs from an empty list that would match no
    // device.
    EXPECT_FALSE(set->Devices().has_value());
    // This trigger has been down since before the restriction ended. Letting go and pressing again
    // gives a change that the set can now hear.
    Release(other, "rightTrigger");
    Press(other, "rightTrigger", 1);
    EXPECT_EQ(throttle.ReadFloat(), 1);
}

TEST_F(ActionTest, FindsActionsBindingsAndSchemes) {
    // An action can be found by map and name, by its id, or by its name alone.
    EXPECT_EQ(set->FindAction("Menu/Cancel"), &Action("Cancel"));
    EXPECT_EQ(set->FindAction("a1"), &Action("Throttle"));
    EXPECT_EQ(set->FindAction("Nothing"), nullptr);
    // The same miss gives null or an exception, depending on the second argument.
    EXPECT_THROW(set->FindAction("Nothing", true), std::invalid_argument);
    InputBinding mask;
    mask.path = "<Gamepad>/leftTrigger";
    InputAction* found = nullptr;
    // The mask matches by path alone. The result is the index within the found action: Brake's
    // empty keyboard binding is 0, so the trigger is 1. Zoom uses the same trigger further down,
    // but the first match wins.
    EXPECT_EQ(set->FindBinding(mask, &found), 1);
    EXPECT_EQ(found, &Action("Brake"));
    // Five actions in Drive and two in Menu.
    EXPECT_EQ(set->Actions().size(), 7u);
    EXPECT_EQ(Action("Look").BindingCount(), 7);  // composite heads and parts count
    ASSERT_NE(set->FindControlScheme("Gamepad"), nullptr);
    EXPECT_EQ(set->FindControlScheme("Gamepad")->devices.front().devicePath, "<Gamepad>");
}

TEST_F(ActionTest, BrokenDocumentsAreRefusedWithAMessageNamingThem) {
    // Each text has one fault: no JSON at all, then an unknown action type, processor, composite,
    // and finally a binding to an action that the map lacks.
    const char* broken[] = {
        "not json",
        R"({"maps": [{"name": "A", "actions": [{"name": "X", "type": "Toggle"}]}]})",
        R"({"maps": [{"name": "A", "actions": [{"name": "X"}], "bindings": [{"path": "<Keyboard>/a", "processors": "Wobble", "action": "X"}]}]})",
        R"({"maps": [{"name": "A", "actions": [{"name": "X"}], "bindings": [{"path": "3DCube", "isComposite": true, "action": "X"}]}]})",
        R"({"maps": [{"name": "A", "actions": [{"name": "X"}], "bindings": [{"path": "<Keyboard>/a", "action": "Y"}]}]})",
    };
    for (const char* text : broken) {
        LogCapture log;
        // A broken document gives null and does not throw, so the caller must check the result.
        EXPECT_EQ(InputActionSet::FromJson(text, "broken.json"), nullptr) << text;
        // Exactly one error may mention the given name, so a fault is neither swallowed nor
        // reported twice. The fresh capture keeps the texts apart.
        EXPECT_EQ(log.Count(LogLevel::Error, "broken.json"), 1) << text;
    }
}

}  // namespace
