#pragma once
// The control group: phone controls, vibration, the drift helper, the wheel's force-feedback strengths, the
// Fanatec display, the two driving action sets (one each for the whole process) and the player's key
// bindings. A profile that the running platform lacks (the phone controls elsewhere) is none.

#include "engine/input/InputAction.h"
#include "game/input/DrivingInput.h"
#include "game/settings/KeyBindingProfile.h"
#include "game/settings/RangeProfiles.h"
#include "game/settings/SettingsProfile.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class SettingsProfile::Control {
public:
    static void Init();
    static void Reset();

    static IntRangeProfile* MobileControl() { return mobileControl_.get(); }  // "MobileControl"; phones only
    static IntRangeProfile* Vibration() { return vibration_.get(); }          // "Vibration"
    static IntRangeProfile* Drifthelper() { return drifthelper_.get(); }      // "Drifthelper"
    static FloatRangeProfile* CommonForceFeedback() { return commonForceFeedback_.get(); }
    static FloatRangeProfile* WheelFrictionForce() { return wheelFrictionForce_.get(); }
    static FloatRangeProfile* WheelCenterForce() { return wheelCenterForce_.get(); }
    static FloatRangeProfile* SuspensionForce() { return suspensionForce_.get(); }
    static FloatRangeProfile* EffectsForce() { return effectsForce_.get(); }
    static IntRangeProfile* FanatecDisplay() { return fanatecDisplay_.get(); }  // 0 off, 1 speed, 2 gearbox
    static IntRangeProfile* FanatecLEDs() { return fanatecLEDs_.get(); }

    static Tarvik::P1Input* P1Input() { return p1Input_.get(); }
    static Tarvik::P2Input* P2Input() { return p2Input_.get(); }
    // Every action of each set, in the set's order.
    static const std::vector<Engine::InputAction*>& P1InputActions() { return p1InputActions_; }
    static const std::vector<Engine::InputAction*>& P2InputActions() { return p2InputActions_; }
    // One profile per rebindable driving action (all but the last, ViewDelta), by the action's name.
    static const std::map<std::string, KeyBindingProfile, std::less<>>& KeyBindings() { return keyBindings_; }
    static KeyBindingProfile* FindKeyBinding(std::string_view actionName);

    // After binding `bindingIndex` of `action` was rebound: unbinds every other binding with the same
    // override path. A gamepad binding is compared with the bindings of the same player only, since each
    // player has a pad of their own; any other with those of both players, who share one keyboard.
    static void CheckDuplicate(Engine::InputAction& action, int bindingIndex);

private:
    static void CreateKeyBindings();

    static std::unique_ptr<IntRangeProfile> mobileControl_;
    static std::unique_ptr<IntRangeProfile> vibration_;
    static std::unique_ptr<IntRangeProfile> drifthelper_;
    static std::unique_ptr<FloatRangeProfile> commonForceFeedback_;
    static std::unique_ptr<FloatRangeProfile> wheelFrictionForce_;
    static std::unique_ptr<FloatRangeProfile> wheelCenterForce_;
    static std::unique_ptr<FloatRangeProfile> suspensionForce_;
    static std::unique_ptr<FloatRangeProfile> effectsForce_;
    static std::unique_ptr<IntRangeProfile> fanatecDisplay_;
    static std::unique_ptr<IntRangeProfile> fanatecLEDs_;
    static std::unique_ptr<Tarvik::P1Input> p1Input_;
    static std::unique_ptr<Tarvik::P2Input> p2Input_;
    static std::vector<Engine::InputAction*> p1InputActions_;
    static std::vector<Engine::InputAction*> p2InputActions_;
    static std::map<std::string, KeyBindingProfile, std::less<>> keyBindings_;
};

}  // namespace Tarvik
