#pragma once
// Assets the game creates things from: the audio banks and the object templates of a race's per-player
// root and minimap markers, and the loading screen. The other templates (settings rows, message boxes,
// statistics panels) arrive with the windows that use them.

#include "engine/assets/Asset.h"
#include "game/core/AssetReferences.h"

#include <memory>
#include <vector>

namespace Tarvik::GameBalance {

class ResourcesSettings final : public Engine::Asset {
    ENGINE_ASSET(ResourcesSettings)
public:
    std::vector<std::shared_ptr<Engine::TextAsset>> FMODBanks;  // audio banks loaded at start-up
    GameObjectAssetRef PlayerControllerPrefab;                  // a local player's root in a race
    GameObjectAssetRef MinimapArrowForPlayer1Prefab;
    GameObjectAssetRef MinimapArrowForPlayer2Prefab;
    GameObjectAssetRef MinimapArrowForAIPrefab;
    GameObjectAssetRef LoadingScreenUI;  // shown over every scene change

    template <class F>
    void Fields(F& f) {
        f("FMODBanks", FMODBanks);
        f("PlayerControllerPrefab", PlayerControllerPrefab);
        f("MinimapArrowForPlayer1Prefab", MinimapArrowForPlayer1Prefab);
        f("MinimapArrowForPlayer2Prefab", MinimapArrowForPlayer2Prefab);
        f("MinimapArrowForAIPrefab", MinimapArrowForAIPrefab);
        f("LoadingScreenUI", LoadingScreenUI);
    }
};

}  // namespace Tarvik::GameBalance
