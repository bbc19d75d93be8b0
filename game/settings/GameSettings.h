#pragma once
// The game group: language, units, gearbox, camera tilt and difficulty. A profile that the running platform
// lacks (the gearbox on phones) is none.

#include "game/core/Tags.h"
#include "game/settings/RangeProfiles.h"
#include "game/settings/SettingsProfile.h"

#include <memory>

namespace Tarvik {

class SettingsProfile::Game {
public:
    // Builds the group in order; selects the stored language in the localization and keeps it following.
    static void Init();
    static void Reset();

    static IntRangeProfile* Language() { return language_.get(); }                    // "Lang"
    static IntRangeProfile* MeasurementSystem() { return measurementSystem_.get(); }  // "Measurement"
    static IntRangeProfile* Gearbox() { return gearbox_.get(); }  // "Gearbox"; not on phones
    static IntRangeProfile* CameraTiltInDrift() { return cameraTiltInDrift_.get(); }  // "CameraTiltInDrift"
    static IntRangeProfile* Difficulty() { return difficulty_.get(); }                // "diffculty"

    // Follows MeasurementSystem from start-up on.
    static Tarvik::MeasurementSystem EnumMeasurementSystem() { return enumMeasurementSystem_; }

private:
    static std::unique_ptr<IntRangeProfile> language_;
    static std::unique_ptr<IntRangeProfile> measurementSystem_;
    static std::unique_ptr<IntRangeProfile> gearbox_;
    static std::unique_ptr<IntRangeProfile> cameraTiltInDrift_;
    static std::unique_ptr<IntRangeProfile> difficulty_;
    static Tarvik::MeasurementSystem enumMeasurementSystem_;
};

}  // namespace Tarvik
