#pragma once
// Presentation values: highlight and price colours, the names of body parts, part kinds and decal kinds,
// levels of detail, and the computer drivers' names and looks. Icons, materials and shaders arrive with the
// renderer.

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "game/Balance/ColorData.h"
#include "game/core/AssetReferences.h"
#include "game/core/Tags.h"

#include <string>
#include <vector>

namespace Tarvik::GameBalance {

struct BodyIconInfo {
    BodyTag PartTag{};
    std::string NameID;

    template <class F>
    void Fields(F& f) {
        f("PartTag", PartTag);
        f("NameID", NameID);
    }
};

struct TechInfo {
    TechTag PartTag{};
    SpriteAssetRef Icon;
    std::string PartDescID;

    template <class F>
    void Fields(F& f) {
        f("PartTag", PartTag);
        f("Icon", Icon);
        f("PartDescID", PartDescID);
    }
};

struct DecalInfo {
    Tarvik::DecalTag DecalTag{};
    SpriteAssetRef Icon;
    std::string NameID;

    template <class F>
    void Fields(F& f) {
        f("DecalTag", DecalTag);
        f("Icon", Icon);
        f("NameID", NameID);
    }
};

struct AIVisualTuningConfig {
    ColorData CarColor;
    ColorData WheelColor;
    std::vector<DecalData> Decals;

    AIVisualTuningConfig() = default;
    AIVisualTuningConfig(ColorData carColor, ColorData wheelColor, std::vector<DecalData> decals)
        : CarColor(carColor), WheelColor(wheelColor), Decals(std::move(decals)) {}

    template <class F>
    void Fields(F& f) {
        f("CarColor", CarColor);
        f("WheelColor", WheelColor);
        f("Decals", Decals);
    }
};

struct AiVisualData {
    std::string AiName;
    std::vector<AIVisualTuningConfig> VisualTunings;

    template <class F>
    void Fields(F& f) {
        f("AiName", AiName);
        f("VisualTunings", VisualTunings);
    }
};

class VisualSettings final : public Engine::Asset {
    ENGINE_ASSET(VisualSettings)
public:
    Engine::Color SelectedGraphicsSettingsItemColor1;  // highlight of a selected settings row
    Engine::Color SelectedGraphicsSettingsItemColor2;
    float ColorTransitionTime = 0.1f;  // seconds of the highlight fade
    Engine::Color PositiveColor;       // prices and apply buttons, affordable or not
    Engine::Color NegativeColor;
    std::vector<BodyIconInfo> BodyPartsInfo;
    std::vector<TechInfo> TechPartsInfo;
    std::vector<DecalInfo> DecalsInfo;
    std::vector<float> Car3LODHeights{0.35f, 0.1f, 0.03f};  // screen heights of a car's levels of detail
    std::vector<float> Car2LODHeights{0.25f, 0.05f};
    float CarLODSize = 5;
    std::vector<AiVisualData> AIs;

    // The first entry with the tag; an empty record, with an error, when there is none.
    BodyIconInfo GetBodyPartInfo(BodyTag tag) const;
    TechInfo GetTechPartInfo(TechTag tag) const;
    DecalInfo GetDecalInfo(Tarvik::DecalTag tag) const;

    template <class F>
    void Fields(F& f) {
        f("SelectedGraphicsSettingsItemColor1", SelectedGraphicsSettingsItemColor1);
        f("SelectedGraphicsSettingsItemColor2", SelectedGraphicsSettingsItemColor2);
        f("ColorTransitionTime", ColorTransitionTime);
        f("PositiveColor", PositiveColor);
        f("NegativeColor", NegativeColor);
        f("BodyPartsInfo", BodyPartsInfo);
        f("TechPartsInfo", TechPartsInfo);
        f("DecalsInfo", DecalsInfo);
        f("Car3LODHeights", Car3LODHeights);
        f("Car2LODHeights", Car2LODHeights);
        f("CarLODSize", CarLODSize);
        f("AIs", AIs);
    }
};

}  // namespace Tarvik::GameBalance
