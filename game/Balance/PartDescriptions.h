#pragma once
// The looks a car offers: wheel models and their lists, decals with their pictures, and the engine sound
// list. Sound events arrive with the audio layer.

#include "engine/assets/Assets.h"
#include "engine/render/Texture.h"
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
    SpriteAssetRef PartIcon;  // the garage tile's picture

    bool UniqueForCars() const override { return true; }

    template <class F>
    void Fields(F& f) {
        BasePartDescription::Fields(f);
        f("PartIcon", PartIcon);
    }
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
    TextureAssetRef DecalTexture;  // the picture; only its address is used, the load goes through Handle
    Engine::AssetHandle<Engine::Texture2D> Handle;  // run time: the picture's load
    // Run time: the loaded picture. Weak, so that a released picture no longer shown anywhere goes away and
    // the next request loads it again, while one still shown on a body stays alive.
    std::weak_ptr<Engine::Texture2D> LoadedTexture;
    Tarvik::DecalTag DecalTag = Tarvik::DecalTag::empty;  // the kind; its name is also the name's text id
    std::int32_t DecalIndex = 0;                          // shown after the name in the garage; none if < 0
    bool HasColor = false;                                // takes the colour chosen for its slot
    std::int32_t DecalID = -1;                            // stored in a car configuration's decal slot
    SpriteAssetRef PartIcon;                              // the garage tile's picture: a car wearing it

    // The name of DecalTag ("sportslines").
    const std::string& NameID() const override;

    // Handle holds a finished, successful load.
    bool IsLoaded() const { return Handle.IsValid() && Handle.IsDone() && Handle.Succeeded(); }
    // Completes with the picture: the live one, or from a load shared by every request while it runs. None
    // for a decal without a picture or a failed load.
    Engine::Operation<std::shared_ptr<Engine::Texture2D>> LoadTexture();
    // Releases a finished load; the empty decal (DecalID 0 or less) keeps its picture.
    void UnloadTexture();

    template <class F>
    void Fields(F& f) {
        UnlockableItem::Fields(f);
        f("DecalTexture", DecalTexture);
        f("DecalTag", DecalTag);
        f("DecalIndex", DecalIndex);
        f("HasColor", HasColor);
        f("DecalID", DecalID);
        f("PartIcon", PartIcon);
    }
};

// Engine sound events (their paths in the audio banks), from the lowest to the highest engine level.
class EngineSoundsList final : public Engine::Asset {
    ENGINE_ASSET(EngineSoundsList)
public:
    std::vector<std::string> EngineSounds;

    // The event at round-half-even((count - 1) x fraction); none, with an error, for an empty list.
    std::string GetEngineSound(float partsLevelLerp) const;

    template <class F>
    void Fields(F& f) {
        f("EngineSounds", EngineSounds);
    }
};

}  // namespace Tarvik
