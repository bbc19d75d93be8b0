#pragma once
// The player's bindings of one driving action: four of player 1 (keyboard main, keyboard alternative,
// gamepad, steering wheel) and two of player 2 (keyboard, gamepad), kept in six string preferences
// "{0}_p1_MainKey", "{0}_p1_AltKey", "{0}_p1_GamepadKey", "{0}_p1_SteeringWheelKey", "{0}_p2_MainKey" and
// "{0}_p2_GamepadKey" ({0} = the action's name) and put in force as override paths of the action sets.
// The override paths are the live state, `Binds` and the store the saved one: rebinding and restoring the
// defaults change only the live state; ApplyAllChanges copies live to saved, CancelAllChanges the reverse.

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"
#include "engine/scene/Event.h"
#include "game/settings/SettingsProfile.h"

#include <array>
#include <string>

namespace Tarvik {

class SettingsProfile::KeyBindingProfile {
public:
    static constexpr int SlotCount = 6;
    static constexpr int Player2StartIndex = 4;  // first slot of player 2
    using Paths = std::array<std::string, SlotCount>;

    // Loads the six paths (an absent key gives the binding's default path) and puts them in force, so every
    // one of the six bindings carries an override afterwards. Nothing is written.
    KeyBindingProfile(std::string propertyName, Engine::InputAction& player1, Engine::InputAction& player2);

    const std::string& PropertyName() const { return propertyName_; }
    Engine::InputAction& Player1() const { return *player1_; }
    Engine::InputAction& Player2() const { return *player2_; }
    const Paths& Binds() const { return binds_; }
    Engine::Event<>& OnChangeAction() { return onChangeAction_; }

    // The binding behind slot 0..5: player 1's bindings 0..3, then player 2's bindings 0..1. Another slot
    // is a caller error: logged, and an empty binding is the answer.
    const Engine::InputBinding& GetBind(int slot) const;
    // The preference key of a slot ("Boost_p1_GamepadKey").
    std::string PreferenceKey(int slot) const;

    // Reads Binds from the store.
    void UpdateBindsFromReg();
    // Puts the paths (Binds without an argument) in force; an empty path leaves its binding unbound.
    void ApplyBindingOverride();
    void ApplyBindingOverride(const Paths& paths);
    // Saves the paths now in force (a binding without an override as the empty path), then announces it.
    void ApplyAllChanges();
    // Back to the saved paths.
    void CancelAllChanges();
    // Puts the default paths in force without saving them.
    void SetDefaultSettings();

private:
    Engine::InputAction& ActionOf(int slot) const;
    static int BindingOf(int slot);

    std::string propertyName_;
    Engine::InputAction* player1_;
    Engine::InputAction* player2_;
    Paths binds_;
    Engine::Event<> onChangeAction_;
};

}  // namespace Tarvik
