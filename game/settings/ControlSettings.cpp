#include "game/settings/ControlSettings.h"

#include "game/settings/detail/Labels.h"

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

void SettingsProfile::Control::Init() {
    const bool mobile = IsMobilePlatform();
    if (mobile)
        mobileControl_ = std::make_unique<IntProfile>(0, 2, "MobileControl", 0, Labels(MobileControlLocals));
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
}

void SettingsProfile::Control::Reset() {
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
