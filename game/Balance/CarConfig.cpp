/*
 * Holds how one car is set up (body, wheels, paint, decals, tuning and a level for each technical
 * part) and interprets it against the car's description. The description is found by CarName on
 * demand and cached, and may be null. Levels are bytes in a dictionary that may be absent: reading
 * a level then falls back to the description's lowest one, while the level setters go through
 * StoredLevels, which creates the dictionary first. For the drive type the stored number is an
 * index into the car's list, not a level, so it is treated apart throughout. RepairLoaded brings
 * stored values back within the car's lists.
 */
#include "game/Balance/CarConfig.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/core/ArrayExtensions.h"
#include "game/core/MathExtentions.h"
#include "game/core/OtherExtentions.h"
#include "game/progress/InstanceSDK.h"

#include <algorithm>

namespace Tarvik {

const CarConfig CarConfig::Empty{};

namespace {

// The order of the stored dictionary, and so of "KeysList" in every car file.
constexpr TechTag DefaultLevelOrder[] = {
    TechTag::engine, TechTag::turbo, TechTag::ecu,    TechTag::gearbox, TechTag::suspension, TechTag::brakes,
    TechTag::tires,  TechTag::boost, TechTag::clutch, TechTag::mass,    TechTag::driveType};

// Clamped before the cast, which would otherwise wrap: 300 would become 44 instead of 255, and -1
// would become 255 instead of 0.
std::uint8_t ToByte(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

std::vector<DecalData> DefaultDecals() {
    const auto slots = CarDescription::DefaultDecalSlots();
    return std::vector<DecalData>(slots.begin(), slots.end());
}

}  // namespace

// 0.256 gives 26. The upper limit is that of a byte, not 100: 1.5 gives 150 and 3.0 gives 255.
std::uint8_t CarConfig::ToPercent(float value) {
    return ToByte(MathExtentions::RoundToInt(value * 100.0f));
}

void CarConfig::SetDefaultTuning() {
    m_GripD = 0;
    m_GripR = 100;
    m_ABS = 100;
    m_TCS = 50;
    m_SysHeight = 50;
    m_AxisPrecent = 50;
    m_FCamber = 0;
    m_RCamber = 0;
}

// Replaces the whole dictionary, so earlier levels are lost. Without a description, a
// default-constructed one supplies the lowest levels. Within this class the bare name
// CarDescription means the method, hence the qualified type.
void CarConfig::SetDefaultLevels(const Tarvik::CarDescription* description) {
    const Tarvik::CarDescription fallback;
    const Tarvik::CarDescription& car = description != nullptr ? *description : fallback;
    LevelDictionary levels;
    for (TechTag tag : DefaultLevelOrder) {
        // The drive type starts at index 0, the first entry of the car's list; a lowest level
        // would mean nothing for it.
        levels.Add(tag, tag == TechTag::driveType ? std::uint8_t{0} : ToByte(car.GetMinLevel(tag)));
    }
    TechnicalPartsLevels = std::move(levels);
}

// Fills in neutral values first and replaces them once the car is found. For an unknown name the
// config keeps those values and the given name, and no purchase is recorded.
CarConfig::CarConfig(const std::string& carName) {
    CarName = carName;
    _CarDescription = B::GameSettings().GetDescription(carName);
    BodyPartsIndex = 0;
    SetDefaultLevels(_CarDescription.get());
    SelectedWheelsIndex = 0;
    CarColor = DefaultPaint();
    WheelColor = DefaultPaint();
    _Decals = DefaultDecals();
    SetDefaultTuning();

    std::shared_ptr<Tarvik::CarDescription> car;
    // Searches by exact name instead of relying on GetDescription, whose answer may be a car of
    // another name, a case RepairLoaded checks for as well.
    for (const auto& available : B::GameSettings().AvailableCars) {
        if (available && available->CarName == carName) {
            car = available;
            break;
        }
    }
    if (!car) {
        Engine::Log::Error("Car with name [{0}] not found", carName);
        return;
    }
    CarName = car->CarName;
    CarColor = car->DefaultColor;
    WheelColor = car->DefaultWheelColor;
    // Asks for level 1 everywhere, but power and control are clamped to the car's range: with a
    // MinPowerLevel of 20 the power parts get 20, while the free parts get 1.
    SetTechnicalPartsLevelForAll(1, 1, 1, false);
    SelectedWheelsIndex = car->DefaultWheelIndex;
    // Must follow the level setup, because it walks the dictionary's keys.
    RecordDefaultPurchases(*car);
}

// Enters the car's default wheels and the first level of each part as purchased; the config itself
// is not changed. Missing wheels or a missing part are logged and the rest still recorded, but
// without a part list it stops after the wheels. TechnicalPartsLevels must be set.
void CarConfig::RecordDefaultPurchases(const Tarvik::CarDescription& car) const {
    const auto& wheels = car.GetAllWheels();
    const int wheelIndex = car.DefaultWheelIndex;
    if (wheelIndex >= 0 && wheelIndex < static_cast<int>(wheels.size()) && wheels[wheelIndex]) {
        InstanceSDK::TryAddPurchasedItem(*wheels[wheelIndex], car.CarName);
    } else {
        Engine::Log::Error("Car [{0}] has no default wheels at index {1}", car.CarName, wheelIndex);
    }

    const TechnicalPartList* parts = car.TechnicalParts.get();
    if (parts == nullptr) {
        Engine::Log::Error("Car [{0}] has no technical part list", car.CarName);
        return;
    }
    for (TechTag tag : TechnicalPartsLevels->Keys()) {
        std::shared_ptr<TechnicalPartDescription> part;
        if (tag == TechTag::driveType) {
            if (!parts->DriveTypes.empty()) {
                // The first drive type matches the index 0 that SetDefaultLevels stores.
                part = parts->DriveTypes.front();
            }
            if (!part) {
                Engine::Log::Error("Car [{0}] has no first drive type", car.CarName);
            }
        } else {
            part = parts->GetPart(tag);  // logs a missing part
        }
        if (part) {
            InstanceSDK::TryAddPurchasedItem(part->GetTechnicalPartLevel(car, 0), car.Name());
        }
    }
}

// Unlike the constructor by name, this one records no purchases and takes the decals from the
// description. A null description is logged and leaves the members at their initial values.
CarConfig::CarConfig(const std::shared_ptr<Tarvik::CarDescription>& carDescription, int visualPartsIndex,
                     int powerLevel, int controlLevel, int freeLevel, int wheelsIndex) {
    (void)wheelsIndex;
    if (!carDescription) {
        Engine::Log::Error("CarDescription is null");
        return;
    }
    _CarDescription = carDescription;
    BodyPartsIndex = visualPartsIndex;
    CarName = carDescription->CarName;
    SelectedWheelsIndex = carDescription->DefaultWheelIndex;
    CarColor = carDescription->DefaultColor;
    WheelColor = carDescription->DefaultWheelColor;
    _Decals.assign(carDescription->DefaultDecals.begin(), carDescription->DefaultDecals.end());
    SetDefaultTuning();
    SetDefaultLevels(carDescription.get());
    SetTechnicalPartsLevelForAll(powerLevel, controlLevel, freeLevel, false);
}

// Const, yet it fills the cache and, in the same step, replaces decals with a wrong slot count.
// Once a description is cached the decals are not looked at again; a lookup that finds nothing is
// repeated at the next call.
std::shared_ptr<CarDescription> CarConfig::CarDescription() const {
    if (CarName.empty()) {
        return nullptr;
    }
    if (!_CarDescription) {
        _CarDescription = B::GameSettings().GetDescription(CarName);
        if (_Decals.size() != static_cast<std::size_t>(Tarvik::CarDescription::DecalSlots)) {
            _Decals = DefaultDecals();
        }
    }
    return _CarDescription;
}

void CarConfig::SetDecals(std::span<const DecalData> decals) {
    if (decals.size() > _Decals.size()) {
        Engine::Log::Error("Decals: {0} slots given for {1}", decals.size(), _Decals.size());
    }
    // Copies only the overlap: of seven decals given for five slots the last two are dropped, and
    // two given replace the first two and leave the others.
    const std::size_t count = std::min(decals.size(), _Decals.size());
    std::copy_n(decals.begin(), count, _Decals.begin());
}

// An empty config reads 0. With a dictionary, a tag that has no key, or a key without a value,
// reads -1. Without one, the drive type reads 0 and other parts the car's lowest level.
int CarConfig::GetTechnicalPartsLevel(TechTag techTag) const {
    if (CarName.empty()) {
        return 0;
    }
    if (TechnicalPartsLevels) {
        const auto& keys = TechnicalPartsLevels->Keys();
        const auto& values = TechnicalPartsLevels->Values();
        const auto key = std::find(keys.begin(), keys.end(), techTag);
        // Keys and values are separate lists that may differ in length in loaded data, so the
        // position is checked against the values too.
        const auto index = static_cast<std::size_t>(key - keys.begin());
        return key != keys.end() && index < values.size() ? values[index] : -1;
    }
    if (techTag == TechTag::driveType) {
        return 0;
    }
    const auto description = CarDescription();
    return description ? description->GetMinLevel(techTag) : 0;
}

// Level 75 gives 0.75. Nothing is clamped here.
float CarConfig::GetTechnicalPartsLerpLevel(TechTag techTag) const {
    return static_cast<float>(GetTechnicalPartsLevel(techTag)) * 0.01f;
}

int CarConfig::GetTechnicalPartsIndex(TechTag techTag) const {
    const int level = GetTechnicalPartsLevel(techTag);
    const auto description = CarDescription();
    if (!description) {
        return 0;
    }
    int minLevel = 0;
    int maxLevel = 0;
    description->GetMinMaxLevels(techTag, minLevel, maxLevel);
    // Position of the level within the car's range; equal limits give 0 instead of a division by
    // zero, and a level of -1 ends up at 0 when the range starts at 0 or above.
    const float fraction = minLevel == maxLevel
                               ? 0.0f
                               : Engine::Mathf::Clamp01(static_cast<float>(level - minLevel) /
                                                        static_cast<float>(maxLevel - minLevel));
    // Spreads the fraction over the indices 0 to steps - 1: level 40 in a range of 20 to 60 is
    // 0.5, and with 5 steps that gives index 2.
    const int steps = B::CarTuningSettings().TechnicalLevelsForOneCar;
    return MathExtentions::RoundToInt(fraction * static_cast<float>(steps - 1));
}

CarConfig::LevelDictionary& CarConfig::StoredLevels() {
    // Without a dictionary every part reads its group's lowest level: storing starts from those levels,
    // so that the parts not set keep reading as they did.
    if (!TechnicalPartsLevels) {
        SetDefaultLevels(CarDescription().get());
    }
    return *TechnicalPartsLevels;
}

void CarConfig::SetTechnicalPartsLevel(TechTag techTag, int level) {
    // Handled before the lookup, since an index has no level range; it can therefore be stored
    // without a description.
    if (techTag == TechTag::driveType) {
        StoredLevels().Set(techTag, ToByte(level));
        return;
    }
    const auto description = CarDescription();
    if (!description) {
        Engine::Log::Error("CarDescription is null");
        return;
    }
    int minLevel = 0;
    int maxLevel = 0;
    description->GetMinMaxLevels(techTag, minLevel, maxLevel);
    // Clamped to the car's range first, then to a byte: 75 in a range of 20 to 60 is stored as 60.
    StoredLevels().Set(techTag, ToByte(MathExtentions::Clamp(level, minLevel, maxLevel)));
}

// Gives each part the level of its group. Only the power and control levels are held to the car's
// range, and not even those with ignoreClamp; the free level is limited by the byte alone.
void CarConfig::SetTechnicalPartsLevelForAll(int powerLevel, int controlLevel, int freeLevel,
                                             bool ignoreClamp) {
    const auto description = CarDescription();
    if (!description) {
        Engine::Log::Error("CarDescription is null");
        return;
    }
    if (!ignoreClamp) {
        powerLevel =
            MathExtentions::Clamp(powerLevel, description->MinPowerLevel, description->MaxPowerLevel);
        controlLevel =
            MathExtentions::Clamp(controlLevel, description->MinControlLevel, description->MaxControlLevel);
    }
    LevelDictionary& levels = StoredLevels();
    // A copy, so that the loop does not walk the list of a dictionary that Set is writing to.
    const std::vector<TechTag> tags = levels.Keys();
    for (TechTag tag : tags) {
        if (tag == TechTag::driveType) {
            continue;
        }
        int level = freeLevel;
        if (OtherExtentions::TagIsPowerGroup(tag)) {
            level = powerLevel;
        } else if (OtherExtentions::TagIsControlGroup(tag)) {
            level = controlLevel;
        }
        levels.Set(tag, ToByte(level));
    }
}

// Averages are whole numbers, rounded down: levels 10 and 15 give 12. A group without parts gives
// 0, and so do all three without a dictionary, where GetTechnicalPartsLevel would answer with the
// lowest levels.
void CarConfig::GetAVGTechnicalPartsLevel(int& powerLevel, int& controlLevel, int& freeLevel) const {
    int sums[3] = {0, 0, 0};
    int counts[3] = {0, 0, 0};
    if (TechnicalPartsLevels) {
        for (const auto& [tag, level] : *TechnicalPartsLevels) {
            if (tag == TechTag::driveType) {
                continue;
            }
            const int group = OtherExtentions::TagIsPowerGroup(tag)     ? 0
                              : OtherExtentions::TagIsControlGroup(tag) ? 1
                                                                        : 2;
            sums[group] += level;
            ++counts[group];
        }
    }
    powerLevel = counts[0] > 0 ? sums[0] / counts[0] : 0;
    controlLevel = counts[1] > 0 ? sums[1] / counts[1] : 0;
    freeLevel = counts[2] > 0 ? sums[2] / counts[2] : 0;
}

std::shared_ptr<WheelDescription> CarConfig::GetSelectedWheels() const {
    const auto description = CarDescription();
    if (!description) {
        return nullptr;
    }
    return ArrayExtensions::GetSafe(description->GetAllWheels(), SelectedWheelsIndex);
}

// Returns whether anything was changed. Checks that need the car's lists are skipped when the car
// is unknown.
bool CarConfig::RepairLoaded() {
    bool repaired = false;
    // Has to precede the CarDescription call below: its first lookup would reset the decals
    // silently, and the repair would be neither logged nor reported.
    if (IsValid() && _Decals.size() != static_cast<std::size_t>(Tarvik::CarDescription::DecalSlots)) {
        Engine::Log::Warning("Car config [{0}]: {1} decal slots, reset to five empty ones", CarName,
                             _Decals.size());
        _Decals = DefaultDecals();
        repaired = true;
    }
    const auto car = CarDescription();
    // A car the game no longer knows is not measured against another car's lists.
    if (!car || car->CarName != CarName) {
        return repaired;
    }
    // Settled before the drive type check, which reads and writes through these two lists.
    if (TechnicalPartsLevels &&
        TechnicalPartsLevels->Keys().size() != TechnicalPartsLevels->Values().size()) {
        Engine::Log::Warning("Car config [{0}]: {1} part levels for {2} parts, reset to the car's defaults",
                             CarName, TechnicalPartsLevels->Values().size(),
                             TechnicalPartsLevels->Keys().size());
        SetDefaultLevels(car.get());
        repaired = true;
    }
    if (TechnicalPartsLevels) {
        const int driveType = GetTechnicalPartsLevel(TechTag::driveType);
        const TechnicalPartList* parts = car->TechnicalParts.get();
        const int count = parts != nullptr ? static_cast<int>(parts->DriveTypes.size()) : 0;
        // Without a part list the count is 0, so the test succeeds before parts is dereferenced. A
        // drive type missing from the dictionary reads -1 and is caught here too, as is a null
        // entry in the list.
        if (driveType < 0 || driveType >= count || !parts->DriveTypes[driveType]) {
            Engine::Log::Warning("Car config [{0}]: drive type {1} not in the car's list, reset to 0",
                                 CarName, driveType);
            TechnicalPartsLevels->Set(TechTag::driveType, 0);
            repaired = true;
        }
    }
    if (BodyPartsIndex < 0 || BodyPartsIndex >= static_cast<int>(car->Bodies.size())) {
        Engine::Log::Warning("Car config [{0}]: body {1} not in the car's list, reset to 0", CarName,
                             BodyPartsIndex);
        BodyPartsIndex = 0;
        repaired = true;
    }
    const int wheels = static_cast<int>(car->GetAllWheels().size());
    if (SelectedWheelsIndex < 0 || SelectedWheelsIndex >= wheels) {
        // The car's default index is itself checked: with 4 wheels and a selection of 9, a default
        // of 2 is used, but a default of 7 gives 0.
        const int fallback =
            car->DefaultWheelIndex >= 0 && car->DefaultWheelIndex < wheels ? car->DefaultWheelIndex : 0;
        Engine::Log::Warning("Car config [{0}]: wheels {1} not in the car's list, reset to {2}", CarName,
                             SelectedWheelsIndex, fallback);
        SelectedWheelsIndex = fallback;
        repaired = true;
    }
    return repaired;
}

}  // namespace Tarvik
