#pragma once
// Everything the player has chosen for one car: body kit, wheels, paints, five decal slots, the level of
// every technical part and eight tuning values. A value record that names its car by CarName and looks the
// description up on demand. Its JSON form is the car's file:
//     {"CarName":..,"BodyPartsIndex":..,"SelectedWheelsIndex":..,"CarColor":{..},"_Decals":[..],
//      "TechnicalPartsLevels":{"KeysList":[..],"ValuesList":[..]},"m_GripD":..,..,"m_RCamber":..,"WheelColor":{..}}

#include "game/Balance/ColorData.h"
#include "game/core/SerializableDictionary.h"
#include "game/core/Tags.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tarvik {

class CarDescription;
class WheelDescription;

class CarConfig {
public:
    using LevelDictionary = SerializableDictionary<TechTag, std::uint8_t>;

    // Every field zero, empty or absent: where no configuration exists.
    static const CarConfig Empty;

    std::string CarName;                   // empty means no configuration
    std::int32_t BodyPartsIndex = 0;       // into the description's Bodies
    std::int32_t SelectedWheelsIndex = 0;  // into the description's GetAllWheels
    ColorData CarColor;
    // Level per part tag; for driveType the index of the chosen drive type. Absent differs from empty:
    // without a dictionary every part reads its group's lowest level.
    std::optional<LevelDictionary> TechnicalPartsLevels;
    ColorData WheelColor;

    CarConfig() = default;
    // A car without a stored configuration: default levels, paints and tuning. Records the default wheels
    // and step 0 of every part as bought (not saved); what the car's content lacks is logged and skipped.
    explicit CarConfig(const std::string& carName);
    // The first car of a new player and the computer drivers' cars; records nothing as bought.
    // `wheelsIndex` is not used: the car's default wheels are fitted.
    CarConfig(const std::shared_ptr<Tarvik::CarDescription>& carDescription, int visualPartsIndex,
              int powerLevel, int controlLevel, int freeLevel, int wheelsIndex);

    bool IsValid() const { return !CarName.empty(); }
    // The description of CarName (the first car, with an error, for an unknown name); none without a name.
    // The first lookup also repairs a decal array that does not have five slots.
    std::shared_ptr<Tarvik::CarDescription> CarDescription() const;

    const std::vector<DecalData>& Decals() const { return _Decals; }
    // Copies slot i of `decals` into slot i; slots beyond its length keep their values.
    void SetDecals(std::span<const DecalData> decals);

    // Tuning values as fractions 0..1, stored as whole percent (rounded half to even).
    float GripD() const { return Percent(m_GripD); }
    float GripR() const { return Percent(m_GripR); }
    float ABS() const { return Percent(m_ABS); }
    float TCS() const { return Percent(m_TCS); }
    float SysHeight() const { return Percent(m_SysHeight); }
    float AxisTorquePrecent() const { return Percent(m_AxisPrecent); }
    float FCamber() const { return Percent(m_FCamber); }
    float RCamber() const { return Percent(m_RCamber); }
    void SetGripD(float value) { m_GripD = ToPercent(value); }
    void SetGripR(float value) { m_GripR = ToPercent(value); }
    void SetABS(float value) { m_ABS = ToPercent(value); }
    void SetTCS(float value) { m_TCS = ToPercent(value); }
    void SetSysHeight(float value) { m_SysHeight = ToPercent(value); }
    void SetAxisTorquePrecent(float value) { m_AxisPrecent = ToPercent(value); }
    void SetFCamber(float value) { m_FCamber = ToPercent(value); }
    void SetRCamber(float value) { m_RCamber = ToPercent(value); }

    // 0 without a car name; -1 for a tag missing from a stored dictionary; without a dictionary the lowest
    // level of the tag's group (0 for driveType).
    int GetTechnicalPartsLevel(TechTag techTag) const;
    float GetTechnicalPartsLerpLevel(TechTag techTag) const;
    // The upgrade step the stored level falls on.
    int GetTechnicalPartsIndex(TechTag techTag) const;
    // driveType is stored as given, every other tag clamped to the car's range for its group. Without a
    // dictionary, both setters first store the levels that every part reads then.
    void SetTechnicalPartsLevel(TechTag techTag, int level);
    // Sets every stored tag but driveType to the level of its group; tags not stored stay absent.
    void SetTechnicalPartsLevelForAll(int powerLevel, int controlLevel, int freeLevel, bool ignoreClamp);
    // The mean stored level per group (integer division), driveType left out; 0 for an empty group.
    void GetAVGTechnicalPartsLevel(int& powerLevel, int& controlLevel, int& freeLevel) const;
    std::shared_ptr<WheelDescription> GetSelectedWheels() const;

    // After reading a car's file: indexes outside the car's lists, a drive type the part list lacks, level
    // lists of unequal length and a decal array without five slots are reset to the car's defaults, each
    // with a warning. True when something was reset.
    bool RepairLoaded();

    template <class F>
    void Fields(F& f) {
        f("CarName", CarName);
        f("BodyPartsIndex", BodyPartsIndex);
        f("SelectedWheelsIndex", SelectedWheelsIndex);
        f("CarColor", CarColor);
        f("_Decals", _Decals);
        f("TechnicalPartsLevels", TechnicalPartsLevels);
        f("m_GripD", m_GripD);
        f("m_GripR", m_GripR);
        f("m_ABS", m_ABS);
        f("m_TCS", m_TCS);
        f("m_SysHeight", m_SysHeight);
        f("m_AxisPrecent", m_AxisPrecent);
        f("m_FCamber", m_FCamber);
        f("m_RCamber", m_RCamber);
        f("WheelColor", WheelColor);
    }

private:
    static float Percent(std::uint8_t value) { return static_cast<float>(value) * 0.01f; }
    static std::uint8_t ToPercent(float value);
    void SetDefaultTuning();
    void SetDefaultLevels(const Tarvik::CarDescription* description);
    LevelDictionary& StoredLevels();
    void RecordDefaultPurchases(const Tarvik::CarDescription& car) const;

    mutable std::vector<DecalData> _Decals;  // five slots; repaired on the first description lookup
    std::uint8_t m_GripD = 0;
    std::uint8_t m_GripR = 0;
    std::uint8_t m_ABS = 0;
    std::uint8_t m_TCS = 0;
    std::uint8_t m_SysHeight = 0;
    std::uint8_t m_AxisPrecent = 0;
    std::uint8_t m_FCamber = 0;
    std::uint8_t m_RCamber = 0;
    mutable std::shared_ptr<Tarvik::CarDescription> _CarDescription;
};

}  // namespace Tarvik
