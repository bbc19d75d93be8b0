#pragma once
// The control group: phone controls, vibration, the drift helper, the wheel's force-feedback strengths and
// the Fanatec display. A profile that the running platform lacks (the phone controls elsewhere) is none.

#include "game/settings/RangeProfiles.h"
#include "game/settings/SettingsProfile.h"

#include <memory>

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

private:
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
};

}  // namespace Tarvik
