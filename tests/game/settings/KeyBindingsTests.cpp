/*
 * Checks how key paths move between three places: the stored preferences, the binds a profile
 * holds as saved, and the overrides in force on the two players' input actions. Init fills the
 * overrides from the store or the defaults. A rebinding changes only the overrides until
 * ApplyAllChanges saves them or CancelAllChanges brings the saved ones back. Restart followed by
 * Init stands for a new start of the game, after which actions and profiles are looked up afresh.
 * Slots 0 to 3 belong to player 1, 4 and 5 to player 2.
 */
#include "game/settings/KeyBindingProfile.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/Log.h"
#include "engine/storage/Preferences.h"
#include "game/input/DrivingInput.h"
#include "game/settings/ControlSettings.h"
#include "tests/game/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::InputAction;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Preferences;
using Tarvik::SettingsProfile;
using Control = Tarvik::SettingsProfile::Control;
using Profile = Tarvik::SettingsProfile::KeyBindingProfile;

class KeyBindingsTest : public Testing::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        SettingsProfile::Init();
    }
    static Profile& Bindings(std::string_view action) {
        Profile* profile = Control::FindKeyBinding(action);
        EXPECT_NE(profile, nullptr) << action;
        return *profile;
    }
    // No value and an empty string are different answers: the first means there is no override,
    // the second an override that leaves the slot unbound.
    static std::optional<std::string> Override(const Profile& profile, int slot) {
        return profile.GetBind(slot).overridePath;
    }
    // Rebinds as the key-binding window does: the new path in force, then the duplicate check.
    static void Rebind(Profile& profile, int slot, const std::string& path) {
        // Turns a profile's slot into an action and its own binding index: slot 2 is binding 2 of
        // player 1, slot 5 is binding 5 - 4 = 1 of player 2.
        InputAction& action = slot < Profile::Player2StartIndex ? profile.Player1() : profile.Player2();
        const int binding = slot < Profile::Player2StartIndex ? slot : slot - Profile::Player2StartIndex;
        // The override has to be in place before the check, since CheckDuplicate compares the path
        // in force and logs an error when it finds none.
        action.ApplyBindingOverride(binding, path);
        Control::CheckDuplicate(action, binding);
    }
};

TEST_F(KeyBindingsTest, AFirstStartPutsTheDefaultsInForceAndWritesNothing) {
    const std::vector<std::string> rebindable = {
        "Acceleration", "BrakeReverse", "SteerLeft", "SteerRight",     "HandBrake",
        "Boost",        "NextGear",     "PrevGear",  "LeftTurnSignal", "RightTurnSignal",
        "Alarm",        "ResetCar",     "Lights",    "ChangeView"};
    // Fourteen profiles against fifteen actions for each player: not every action can be rebound,
    // and looking up ViewDelta gives null.
    ASSERT_EQ(Control::KeyBindings().size(), 14u);
    EXPECT_EQ(Control::FindKeyBinding("ViewDelta"), nullptr);
    EXPECT_EQ(Control::P1InputActions().size(), 15u);
    EXPECT_EQ(Control::P2InputActions().size(), 15u);
    for (const std::string& name : rebindable) {
        const Profile& profile = Bindings(name);
        // Addresses are compared, not names: the profile has to work on the very action objects of
        // the input maps, or a rebinding would not reach the driving.
        EXPECT_EQ(&profile.Player1(), Control::P1Input()->FindAction(name));
        EXPECT_EQ(&profile.Player2(), Control::P2Input()->FindAction(name));
        for (int slot = 0; slot < Profile::SlotCount; ++slot) {
            // An absent override would not equal even an empty path, so this also proves that
            // slots without a default key got an override.
            EXPECT_EQ(Override(profile, slot), profile.GetBind(slot).path) << name << " " << slot;
            EXPECT_EQ(profile.Binds()[static_cast<std::size_t>(slot)], profile.GetBind(slot).path);
            EXPECT_FALSE(Preferences::HasKey(profile.PreferenceKey(slot))) << profile.PreferenceKey(slot);
        }
    }
    const Profile& boost = Bindings("Boost");
    const std::vector<std::string> keys = {"Boost_p1_MainKey",    "Boost_p1_AltKey",
                                           "Boost_p1_GamepadKey", "Boost_p1_SteeringWheelKey",
                                           "Boost_p2_MainKey",    "Boost_p2_GamepadKey"};
    for (int slot = 0; slot < Profile::SlotCount; ++slot)
        EXPECT_EQ(boost.PreferenceKey(slot), keys[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(boost.GetBind(4).path, "<Keyboard>/numpadPeriod");
    EXPECT_EQ(boost.GetBind(5).path, "<Gamepad>/buttonSouth");

    LogCapture log;
    // A slot past the end gives an empty bind and one logged error rather than reading outside the
    // six slots.
    EXPECT_EQ(boost.GetBind(6).path, "");
    EXPECT_EQ(log.Count(LogLevel::Error, "no slot 6"), 1);
}

TEST_F(KeyBindingsTest, ARebindingSurvivesARestart) {
    Profile& handBrake = Bindings("HandBrake");
    // Counts the change events: two rebindings raise none, and saving them together raises one.
    int saved = 0;
    handBrake.OnChangeAction().Add([&] { ++saved; });
    Rebind(handBrake, 1, "<Keyboard>/h");  // the free second key of player 1
    Rebind(handBrake, 4, "<Keyboard>/numpad3");
    handBrake.ApplyAllChanges();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(Preferences::GetString("HandBrake_p1_AltKey"), "<Keyboard>/h");
    // Saving writes the slots that were not rebound as well, so the main key now has a stored
    // entry with its default path.
    EXPECT_EQ(Preferences::GetString("HandBrake_p1_MainKey"), "<Keyboard>/space");
    EXPECT_EQ(Preferences::GetString("HandBrake_p2_MainKey"), "<Keyboard>/numpad3");

    Restart();
    SettingsProfile::Init();
    InputAction& p1 = *Control::P1Input()->FindAction("HandBrake");
    EXPECT_EQ(p1.Binding(1).overridePath, "<Keyboard>/h");
    EXPECT_EQ(Control::P2Input()->FindAction("HandBrake")->Binding(0).overridePath, "<Keyboard>/numpad3");

    // And the override drives the action.
    auto& keyboard = *Engine::InputSystem::AddDevice<Engine::Keyboard>(Engine::Keyboard::LayoutName);
    Control::P1Input()->Enable();
    // The device and the enabled map are taken in by one update before the key is pressed; the
    // queued press is then handled by the second update.
    Engine::InputSystem::Update();
    Engine::InputSystem::QueueValue(*keyboard.KeyControl(Engine::Key::H), 1.0f);
    Engine::InputSystem::Update();
    EXPECT_TRUE(p1.IsPressed());
}

// The two players share one keyboard but have a pad each, so a key is unique across both players
// and a pad button only within one.
TEST_F(KeyBindingsTest, DuplicatesAreUnboundAcrossTheSharedKeyboardButNotAcrossPads) {
    Profile& boost = Bindings("Boost");
    Profile& handBrake = Bindings("HandBrake");
    Rebind(boost, 0, "<Keyboard>/numpad0");  // player 2's hand brake key
    EXPECT_EQ(Override(handBrake, 4), "");
    Rebind(boost, 2, "<Gamepad>/buttonEast");  // player 1's hand brake button
    EXPECT_EQ(Override(handBrake, 2), "");
    EXPECT_EQ(Override(handBrake, 5), "<Gamepad>/buttonEast");  // player 2's pad is another pad
    EXPECT_EQ(Override(boost, 0), "<Keyboard>/numpad0");
    EXPECT_EQ(Override(boost, 2), "<Gamepad>/buttonEast");
    // Player 2's own boost button had this path and is cleared, while the same kind of button on
    // player 1's side is not looked at.
    Rebind(handBrake, 5, "<Gamepad>/buttonSouth");  // player 2's pad: player 1's boost button stays
    EXPECT_EQ(Override(boost, 2), "<Gamepad>/buttonEast");
    EXPECT_EQ(Override(boost, 5), "");

    // Cancelling restores the rebound bindings and those the check cleared.
    for (Profile* profile : {&boost, &handBrake})
        profile->CancelAllChanges();
    for (Profile* profile : {&boost, &handBrake})
        for (int slot = 0; slot < Profile::SlotCount; ++slot)
            EXPECT_EQ(Override(*profile, slot), profile->GetBind(slot).path)
                << profile->PropertyName() << slot;

    LogCapture log;
    // Without an override there is no path to compare, so the check reports an error instead of
    // searching.
    boost.Player1().RemoveBindingOverride(0);
    Control::CheckDuplicate(boost.Player1(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "CheckBinding error? selected action is not overridepath: Boost"),
              1);
    // An empty path is refused like a missing one. If it were searched for, each unbound slot
    // would count as a duplicate of the others. The log still holds the first error, hence a count
    // of 2.
    boost.Player1().ApplyBindingOverride(1, "");
    Control::CheckDuplicate(boost.Player1(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "CheckBinding error?"), 2);
    EXPECT_EQ(Override(Bindings("Lights"), 1), "");  // the empty second keys were not touched
}

TEST_F(KeyBindingsTest, DefaultsAreLiveUntilSavedAndEmptyPathsStayUnbound) {
    Profile& lights = Bindings("Lights");
    Rebind(lights, 0, "<Keyboard>/k");
    lights.ApplyAllChanges();

    // Defaults go into the overrides only: L is in force while the saved bind and the store still
    // hold K, and that is what lets the cancel below bring K back.
    lights.SetDefaultSettings();
    EXPECT_EQ(Override(lights, 0), "<Keyboard>/l");
    EXPECT_EQ(lights.Binds()[0], "<Keyboard>/k");
    EXPECT_EQ(Preferences::GetString("Lights_p1_MainKey"), "<Keyboard>/k");
    lights.CancelAllChanges();
    EXPECT_EQ(Override(lights, 0), "<Keyboard>/k");

    lights.SetDefaultSettings();
    lights.ApplyAllChanges();
    for (int slot = 0; slot < Profile::SlotCount; ++slot) {
        ASSERT_TRUE(Preferences::HasKey(lights.PreferenceKey(slot)));
        // The fallback "?" tells a stored empty path from a missing key, which would otherwise
        // both read as empty.
        EXPECT_EQ(Preferences::GetString(lights.PreferenceKey(slot), "?"), lights.GetBind(slot).path);
    }
    EXPECT_EQ(Preferences::GetString("Lights_p1_AltKey", "?"), "");

    // A stored path is put in force as it is, an unknown one included; the empty one stays unbound.
    Preferences::SetString("Alarm_p1_MainKey", "<NoSuchDevice>/x");
    Restart();
    SettingsProfile::Init();
    EXPECT_EQ(Override(Bindings("Alarm"), 0), "<NoSuchDevice>/x");
    EXPECT_EQ(Override(Bindings("Lights"), 1), "");
    // The slot has to carry an empty override, not none at all, after the stored empty path has
    // been read.
    EXPECT_TRUE(Control::P1Input()->FindAction("Lights")->Binding(1).overridePath.has_value());
}

}  // namespace
