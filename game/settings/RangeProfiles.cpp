/*
 * Keeps one ranged setting, whole or fractional, in step with its preference key. Construction
 * reads the stored value and forces it into range without writing; SetValue clamps, stores and
 * then notifies listeners with the accepted value.
 */
#include "game/settings/RangeProfiles.h"

#include "engine/platform/Log.h"
#include "engine/storage/Preferences.h"
#include "game/core/ActionExtentions.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tarvik {

using Engine::Log;
using Engine::Preferences;

SettingsProfile::IntRangeProfile::IntRangeProfile(int minValue, int maxValue, std::string propertyName,
                                                  int defaultValue, std::vector<std::string> valueLocals,
                                                  std::vector<std::string> valueStrings)
    : propertyName_(std::move(propertyName)),
      minValue_(minValue),
      maxValue_(maxValue),
      defaultValue_(defaultValue),
      valueLocals_(std::move(valueLocals)),
      valueStrings_(std::move(valueStrings)) {
    // The range is collapsed to its minimum because std::clamp is undefined when the upper bound
    // is below the lower.
    if (maxValue_ < minValue_) {
        Log::Error("Setting \"{}\": empty range {}..{}", propertyName_, minValue_, maxValue_);
        maxValue_ = minValue_;
    }
    // An index of 7 stored for a range now 0..2 loads as 2; the store keeps 7 until the next
    // write.
    value_ = Clamp(Preferences::GetInt(propertyName_, defaultValue_));
}

int SettingsProfile::IntRangeProfile::Clamp(int value) const {
    return std::clamp(value, minValue_, maxValue_);
}

void SettingsProfile::IntRangeProfile::SetValue(int value) {
    // An unchanged value is skipped only once it is stored. Setting the default explicitly
    // therefore still writes it, and it remains the player's choice if the default later differs.
    if (value == value_ && Preferences::HasKey(propertyName_))
        return;
    value_ = Clamp(value);
    Preferences::SetInt(propertyName_, value_);
    ActionExtentions::SafeInvoke(onChangeAction_, value_);
}

SettingsProfile::FloatRangeProfile::FloatRangeProfile(float minValue, float maxValue,
                                                      std::string propertyName, float defaultValue)
    : propertyName_(std::move(propertyName)),
      minValue_(minValue),
      maxValue_(maxValue),
      defaultValue_(defaultValue) {
    // Written as a negation so that a NaN bound, for which every comparison is false, is caught
    // too.
    if (!(minValue_ <= maxValue_)) {
        Log::Error("Setting \"{}\": empty range {}..{}", propertyName_, minValue_, maxValue_);
        maxValue_ = minValue_;
    }
    // A damaged store must not send a volume or a wheel force outside its range, NaN included, to a device.
    const float stored = Preferences::GetFloat(propertyName_, defaultValue_);
    // NaN is tested separately because std::clamp would pass it through. The default is used as
    // given here, so it must lie within the range.
    value_ = std::isnan(stored) ? defaultValue_ : std::clamp(stored, minValue_, maxValue_);
}

void SettingsProfile::FloatRangeProfile::SetValue(float value) {
    if (std::isnan(value)) {
        Log::Error("Setting \"{}\" cannot take NaN", propertyName_);
        return;
    }
    // Unlike the whole-number version, this skips an equal value even if no key exists yet.
    if (value == value_)
        return;
    value_ = std::clamp(value, minValue_, maxValue_);
    Preferences::SetFloat(propertyName_, value_);
    ActionExtentions::SafeInvoke(onChangeAction_, value_);
}

}  // namespace Tarvik
