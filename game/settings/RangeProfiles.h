#pragma once
// One integer or float setting over the preference store. Reading (construction) takes the stored value,
// or the default when the key is absent, and brings it into range without writing anything back, so a
// damaged value stays in the store until the setting is next written. Writing stores, saves and announces.

#include "engine/scene/Event.h"
#include "game/settings/SettingsProfile.h"

#include <string>
#include <vector>

namespace Tarvik {

class SettingsProfile::IntRangeProfile {
public:
    // `valueLocals`: label ids, entry v - min for value v; `valueStrings`: literal labels, used when there
    // are no label ids. A range whose maximum is below its minimum is a caller error: it logs and holds
    // the minimum alone.
    IntRangeProfile(int minValue, int maxValue, std::string propertyName, int defaultValue,
                    std::vector<std::string> valueLocals = {}, std::vector<std::string> valueStrings = {});

    const std::string& PropertyName() const { return propertyName_; }
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    int DefaultValue() const { return defaultValue_; }
    const std::vector<std::string>& ValueLocals() const { return valueLocals_; }
    const std::vector<std::string>& ValueStrings() const { return valueStrings_; }

    int Value() const { return value_; }
    // Equal to the current value with the key already stored: nothing happens. Otherwise the value is
    // clamped, stored, written and announced. The test uses the unclamped argument, so setting a value
    // above the maximum while at the maximum writes and announces again, and setting the current value
    // while the key is absent creates the key (the first-start window relies on that).
    void SetValue(int value);
    operator int() const { return value_; }

    Engine::Event<int>& OnChangeAction() { return onChangeAction_; }

private:
    int Clamp(int value) const;

    std::string propertyName_;
    int minValue_;
    int maxValue_;
    int defaultValue_;
    std::vector<std::string> valueLocals_;
    std::vector<std::string> valueStrings_;
    int value_;
    Engine::Event<int> onChangeAction_;
};

class SettingsProfile::FloatRangeProfile {
public:
    FloatRangeProfile(float minValue, float maxValue, std::string propertyName, float defaultValue);

    const std::string& PropertyName() const { return propertyName_; }
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    float DefaultValue() const { return defaultValue_; }

    float Value() const { return value_; }
    // Equal to the current value: nothing happens, whether or not the key is stored. Otherwise clamped,
    // stored, written and announced. Not a number is a caller error: logged, nothing changes.
    void SetValue(float value);

    Engine::Event<float>& OnChangeAction() { return onChangeAction_; }

private:
    std::string propertyName_;
    float minValue_;
    float maxValue_;
    float defaultValue_;
    float value_;
    Engine::Event<float> onChangeAction_;
};

}  // namespace Tarvik
