/*
 * Moves the six binding paths of one action between the preference store, the saved copy in binds_
 * and the overrides on two players' input actions. Slots are numbered across both players, and
 * ActionOf and BindingOf together turn a slot into an action and its binding index. Loading fills
 * binds_ before anything is put in force; saving reads the overrides back, so edits made directly
 * on the actions are picked up.
 */
#include "game/settings/KeyBindingProfile.h"

#include "engine/platform/Log.h"
#include "engine/storage/Preferences.h"
#include "game/core/ActionExtentions.h"

#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace Tarvik {
namespace {

// Preference keys of the six slots; {0} is the action's name.
constexpr std::array<std::string_view, SettingsProfile::KeyBindingProfile::SlotCount> KeyFormats = {
    "{0}_p1_MainKey",          "{0}_p1_AltKey",  "{0}_p1_GamepadKey",
    "{0}_p1_SteeringWheelKey", "{0}_p2_MainKey", "{0}_p2_GamepadKey"};

bool IsSlot(int slot) {
    return slot >= 0 && slot < SettingsProfile::KeyBindingProfile::SlotCount;
}

}  // namespace

using Engine::Preferences;

// Both actions are kept as pointers and must outlive this object. Loading has to come first, as
// the override step reads binds_.
SettingsProfile::KeyBindingProfile::KeyBindingProfile(std::string propertyName, Engine::InputAction& player1,
                                                      Engine::InputAction& player2)
    : propertyName_(std::move(propertyName)), player1_(&player1), player2_(&player2) {
    UpdateBindsFromReg();
    ApplyBindingOverride();
}

Engine::InputAction& SettingsProfile::KeyBindingProfile::ActionOf(int slot) const {
    return slot < Player2StartIndex ? *player1_ : *player2_;
}

// Player 2's bindings count from 0 again: slot 5 is binding 1 of player 2's action.
int SettingsProfile::KeyBindingProfile::BindingOf(int slot) {
    return slot < Player2StartIndex ? slot : slot - Player2StartIndex;
}

const Engine::InputBinding& SettingsProfile::KeyBindingProfile::GetBind(int slot) const {
    if (!IsSlot(slot)) {
        // Static, so the returned reference stays valid after the call.
        static const Engine::InputBinding none;
        Engine::Log::Error("Key bindings of {0} have no slot {1}", propertyName_, slot);
        return none;
    }
    return ActionOf(slot).Binding(BindingOf(slot));
}

std::string SettingsProfile::KeyBindingProfile::PreferenceKey(int slot) const {
    if (!IsSlot(slot)) {
        Engine::Log::Error("Key bindings of {0} have no slot {1}", propertyName_, slot);
        return {};
    }
    // The format is picked at run time, which rules out fmt's compile-time check and requires
    // fmt::runtime. Slot 4 of "Boost" gives "Boost_p2_MainKey".
    return fmt::format(fmt::runtime(KeyFormats[static_cast<std::size_t>(slot)]), propertyName_);
}

void SettingsProfile::KeyBindingProfile::UpdateBindsFromReg() {
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The binding's own path, never its override: an absent key means the action set's default.
        binds_[static_cast<std::size_t>(slot)] =
            Preferences::GetString(PreferenceKey(slot), GetBind(slot).path);
    }
}

void SettingsProfile::KeyBindingProfile::ApplyBindingOverride() {
    ApplyBindingOverride(binds_);
}

// Leaves binds_ alone, so paths passed in by a caller can still be undone with CancelAllChanges.
void SettingsProfile::KeyBindingProfile::ApplyBindingOverride(const Paths& paths) {
    for (int slot = 0; slot < SlotCount; ++slot)
        ActionOf(slot).ApplyBindingOverride(BindingOf(slot), paths[static_cast<std::size_t>(slot)]);
}

// Copies all six live paths, then stores them, then notifies, so listeners find binds_ and the
// store already up to date.
void SettingsProfile::KeyBindingProfile::ApplyAllChanges() {
    for (int slot = 0; slot < SlotCount; ++slot)
        binds_[static_cast<std::size_t>(slot)] = GetBind(slot).overridePath.value_or(std::string());
    for (int slot = 0; slot < SlotCount; ++slot)
        Preferences::SetString(PreferenceKey(slot), binds_[static_cast<std::size_t>(slot)]);
    ActionExtentions::SafeInvoke(onChangeAction_);
}

// Discards live edits by reloading and reapplying; listeners are not told.
void SettingsProfile::KeyBindingProfile::CancelAllChanges() {
    UpdateBindsFromReg();
    ApplyBindingOverride();
}

// A binding's path keeps the default while overrides change, so it can be read back at any time.
// CancelAllChanges still restores the saved paths until ApplyAllChanges is called.
void SettingsProfile::KeyBindingProfile::SetDefaultSettings() {
    Paths defaults;
    for (int slot = 0; slot < SlotCount; ++slot)
        defaults[static_cast<std::size_t>(slot)] = GetBind(slot).path;
    ApplyBindingOverride(defaults);
}

}  // namespace Tarvik
