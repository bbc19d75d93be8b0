/*
 * Builds the control profiles and both players' input sets, pairs their actions into key-binding
 * profiles and clears clashing overrides. It all lives in static members: the profile accessors
 * return null until Init has run and again after Reset. The action lists hold raw pointers from
 * the input sets, and a key-binding profile is built from one action of each player, so the sets
 * have to outlive both. CheckDuplicate works directly on those lists.
 */
#include "game/settings/ControlSettings.h"

#include "engine/platform/Log.h"
#include "game/settings/detail/Labels.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Tarvik {

using SettingsDetail::Labels;
using IntProfile = SettingsProfile::IntRangeProfile;
using FloatProfile = SettingsProfile::FloatRangeProfile;

std::unique_ptr<IntProfile> SettingsProfile::Control::mobileControl_;
std::unique_ptr<IntProfile> SettingsProfile::Control::vibration_;
std::unique_ptr<IntProfile> SettingsProfile::Control::drifthelper_;
std::unique_ptr<FloatProfile> SettingsProfile::Control::commonForceFeedback_;
std::unique_ptr<FloatProfile> SettingsProfile::Control::wheelFrictionForce_;
std::unique_ptr<FloatProfile> SettingsProfile::Control::wheelCenterForce_;
std::unique_ptr<FloatProfile> SettingsProfile::Control::suspensionForce_;
std::unique_ptr<FloatProfile> SettingsProfile::Control::effectsForce_;
std::unique_ptr<IntProfile> SettingsProfile::Control::fanatecDisplay_;
std::unique_ptr<IntProfile> SettingsProfile::Control::fanatecLEDs_;
std::unique_ptr<P1Input> SettingsProfile::Control::p1Input_;
std::unique_ptr<P2Input> SettingsProfile::Control::p2Input_;
std::vector<Engine::InputAction*> SettingsProfile::Control::p1InputActions_;
std::vector<Engine::InputAction*> SettingsProfile::Control::p2InputActions_;
std::map<std::string, SettingsProfile::KeyBindingProfile, std::less<>> SettingsProfile::Control::keyBindings_;

void SettingsProfile::Control::Init() {
    const bool mobile = IsMobilePlatform();
    if (mobile)
        mobileControl_ = std::make_unique<IntProfile>(0, 2, "MobileControl", 0, Labels(MobileControlLocals));
    // The arguments are lowest value, highest value, key, default and, for the integer profiles,
    // the labels.
    vibration_ = std::make_unique<IntProfile>(0, 1, "Vibration", 1, Labels(OnOffLocals));
    drifthelper_ = std::make_unique<IntProfile>(0, 1, "Drifthelper", mobile ? 1 : 0, Labels(OnOffLocals));
    commonForceFeedback_ = std::make_unique<FloatProfile>(0.0f, 1.0f, "CommonForceFeedback", 0.7f);
    wheelFrictionForce_ = std::make_unique<FloatProfile>(0.0f, 1.0f, "WheelFrictionForce", 0.8f);
    wheelCenterForce_ = std::make_unique<FloatProfile>(0.0f, 1.0f, "WheelCenterForce", 0.8f);
    suspensionForce_ = std::make_unique<FloatProfile>(0.0f, 1.0f, "SuspensionForce", 0.8f);
    effectsForce_ = std::make_unique<FloatProfile>(0.0f, 1.0f, "EffectsForce", 0.8f);
    fanatecDisplay_ = std::make_unique<IntProfile>(0, 2, "FanatecDisplay", 1,
                                                   std::vector<std::string>{"off", "speed", "gearbox"});
    fanatecLEDs_ = std::make_unique<IntProfile>(0, 1, "FanatecLEDs", 1, Labels(OnOffLocals));

    p1Input_ = std::make_unique<Tarvik::P1Input>();
    p2Input_ = std::make_unique<Tarvik::P2Input>();
    // The lists can be taken only once both sets exist, and CreateKeyBindings reads nothing but
    // the lists, so this order matters.
    p1InputActions_ = p1Input_->Actions();
    p2InputActions_ = p2Input_->Actions();
    CreateKeyBindings();
}

void SettingsProfile::Control::CreateKeyBindings() {
    // The sets pair their actions by position; the last one (ViewDelta, a composite) is not rebindable.
    const std::size_t count =
        std::min(p1InputActions_.empty() ? 0 : p1InputActions_.size() - 1, p2InputActions_.size());
    // With 12 actions in each set, count is min(11, 12) = 11. The empty test above keeps size() -
    // 1 from wrapping round to a huge unsigned number.
    for (std::size_t i = 0; i < count; ++i) {
        Engine::InputAction& player1 = *p1InputActions_[i];
        // The profile is built in place under player 1's action name; if that name is already a
        // key, the first entry stays.
        keyBindings_.try_emplace(player1.Name(), player1.Name(), player1, *p2InputActions_[i]);
    }
}

SettingsProfile::KeyBindingProfile* SettingsProfile::Control::FindKeyBinding(std::string_view actionName) {
    // The map's transparent comparison finds a string_view without building a string. Map nodes do
    // not move, so the returned pointer holds until Reset clears the map.
    const auto it = keyBindings_.find(actionName);
    return it == keyBindings_.end() ? nullptr : &it->second;
}

void SettingsProfile::Control::CheckDuplicate(Engine::InputAction& action, int bindingIndex) {
    const Engine::InputBinding& rebound = action.Binding(bindingIndex);
    // An empty override is what this function itself writes to unbind, so it is no key that could
    // clash.
    if (!rebound.overridePath || rebound.overridePath->empty()) {
        Engine::Log::Error("CheckBinding error? selected action is not overridepath: {0}", action.Name());
        return;
    }
    const std::string path = *rebound.overridePath;
    const bool gamepad = rebound.InGroup("Gamepad");
    const bool ofPlayer1 = p1Input_ && p1Input_->Contains(action);
    std::vector<Engine::InputAction*> searched;
    // A keyboard path passes both tests and searches both lists. A gamepad path of player 2 fails
    // the first and passes the second, so only player 2's list is searched.
    if (!gamepad || ofPlayer1)
        searched.insert(searched.end(), p1InputActions_.begin(), p1InputActions_.end());
    if (!gamepad || !ofPlayer1)
        searched.insert(searched.end(), p2InputActions_.begin(), p2InputActions_.end());
    for (Engine::InputAction* other : searched) {
        for (int i = 0; i < other->BindingCount(); ++i) {
            // The rebound binding holds the path itself and would be unbound without this skip.
            // Other bindings of the same action are still compared.
            if (other == &action && i == bindingIndex)
                continue;
            // An override that is not set never equals a string, so bindings without one are left
            // alone.
            if (other->Binding(i).overridePath == path)
                other->ApplyBindingOverride(i, "");
        }
    }
}

// Bindings and pointer lists are cleared before the input sets they refer to, so nothing points at
// destroyed actions during the teardown.
void SettingsProfile::Control::Reset() {
    keyBindings_.clear();
    p1InputActions_.clear();
    p2InputActions_.clear();
    p1Input_.reset();
    p2Input_.reset();
    mobileControl_.reset();
    vibration_.reset();
    drifthelper_.reset();
    commonForceFeedback_.reset();
    wheelFrictionForce_.reset();
    wheelCenterForce_.reset();
    suspensionForce_.reset();
    effectsForce_.reset();
    fanatecDisplay_.reset();
    fanatecLEDs_.reset();
}

}  // namespace Tarvik
