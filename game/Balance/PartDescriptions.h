#pragma once
// The looks a car offers: wheel models and their lists, decals, and the engine sound list. Pictures,
// textures and sound events arrive with the renderer and the audio layer.

#include "game/Balance/UnlockableItem.h"
#include "game/core/AssetReferences.h"
#include "game/core/Tags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

// A buyable look with a model.
class AssetRefPartDescription : public UnlockableItem {
    ENGINE_ASSET(AssetRefPartDescription)
public:
    GameObjectAssetRef AssetRef;

    template <class F>
    void Fields(F& f) {
        UnlockableItem::Fields(f);
        f("AssetRef", AssetRef);
    }
};

class BasePartDescription : public AssetRefPartDescription {
    ENGINE_ASSET(BasePartDescription)
public:
    std::int32_t PartIndex = 0;
    std::string AdditionalString;

    template <class F>
    void Fields(F& f) {
        AssetRefPartDescription::Fields(f);
        f("PartIndex", PartIndex);
        f("AdditionalString", AdditionalString);
    }
};

// A wheel look; wheels are bought per car.
class WheelDescription final : public BasePartDescription {
    ENGINE_ASSET(WheelDescription)
public:
    bool UniqueForCars() const override { return true; }
};

class WheelsList final : public Engine::Asset {
    ENGINE_ASSET(WheelsList)
public:
    std::vector<std::shared_ptr<WheelDescription>> Wheels;

    template <class F>
    void Fields(F& f) {
        f("Wheels", Wheels);
    }
};

class DecalDescription final : public UnlockableItem {
    ENGINE_ASSET(DecalDescription)
public:
    Tarvik::DecalTag DecalTag = Tarvik::DecalTag::empty;  // the kind; its name is also the name's text id
    std::int32_t DecalIndex = 0;                          // shown after the name in the garage; none if < 0
    bool HasColor = false;                                // takes the colour chosen for its slot
    std::int32_t DecalID = -1;                            // stored in a car configuration's decal slot

    // The name of DecalTag ("sportslines").
    const std::string& NameID() const override;

    template <class F>
    void Fields(F& f) {
        UnlockableItem::Fields(f);
        f("DecalTag", DecalTag);
        f("DecalIndex", DecalIndex);
        f("HasColor", HasColor);
        f("DecalID", DecalID);
    }
};

// Engine sound events by engine level; the events themselves come with the audio layer.
class EngineSoundsList final : public Engine::Asset {
    ENGINE_ASSET(EngineSoundsList)
public:
    template <class F>
    void Fields(F& f) {
        (void)f;
    }
};

}  // namespace Tarvik
