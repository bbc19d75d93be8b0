#pragma once
// Assets the game creates things from: the audio banks and the object templates of a race's per-player
// root and minimap markers, the loading screen, the windows' input blocker, the saving indicator, the
// message boxes, the setting rows and the statistics panels of the race display.

#include "engine/assets/Asset.h"
#include "engine/audio/AudioEvent.h"
#include "game/core/AssetReferences.h"

#include <memory>
#include <string>
#include <vector>

namespace Tarvik::GameBalance {

class ResourcesSettings final : public Engine::Asset {
    ENGINE_ASSET(ResourcesSettings)
public:
    std::vector<std::shared_ptr<Engine::AudioBank>> FMODBanks;  // sound banks loaded at start-up
    GameObjectAssetRef PlayerControllerPrefab;                  // a local player's root in a race
    GameObjectAssetRef MinimapArrowForPlayer1Prefab;
    GameObjectAssetRef MinimapArrowForPlayer2Prefab;
    GameObjectAssetRef MinimapArrowForAIPrefab;
    GameObjectAssetRef MinimapArrowForReplayPrefab;           // the ghost of a replay
    GameObjectAssetRef LoadingScreenUI;                       // shown over every scene change
    GameObjectAssetRef Blocker;                               // input blocker of an opening window
    GameObjectAssetRef SaveProccesGO;                         // shown while the progress is written
    GameObjectAssetRef MessageBoxDefault;                     // message box over a transparent background
    GameObjectAssetRef MessageBoxDefaultWithoutAlpha;         // message box over an opaque background
    GameObjectAssetRef SettingsItemIntRange;                  // a setting's choice row
    GameObjectAssetRef SettingsItemIntRangeMobile;            // the same for phones
    GameObjectAssetRef SettingsItemProcentSliderFloat;        // a setting's percent slider row
    GameObjectAssetRef SettingsItemProcentSliderFloatMobile;  // the same for phones
    GameObjectAssetRef SettingsItemButton;                    // a button row of the settings
    GameObjectAssetRef CaptionPrefab;                         // a section caption
    GameObjectAssetRef CaptionWithLinePrefab;                 // a section caption under a line
    GameObjectAssetRef CaptionsPrefab;                        // two captions side by side
    GameObjectAssetRef TextAttentionPrefab;                   // a notice in the attention colour
    GameObjectAssetRef TextStandartPrefab;                    // a line of plain text
    GameObjectAssetRef LinePrefab;                            // a separating line
    GameObjectAssetRef RaceStatisticsUI;                      // the race panel of a player's display
    GameObjectAssetRef DriftStatisticsUI;                     // the drift panel
    std::string GhostShaderForOpaque = "GhostOpaque";         // a replay ghost's copies of opaque materials
    std::string GhostShaderForTransparent = "GhostTransparent";  // and of see-through ones

    template <class F>
    void Fields(F& f) {
        f("FMODBanks", FMODBanks);
        f("PlayerControllerPrefab", PlayerControllerPrefab);
        f("MinimapArrowForPlayer1Prefab", MinimapArrowForPlayer1Prefab);
        f("MinimapArrowForPlayer2Prefab", MinimapArrowForPlayer2Prefab);
        f("MinimapArrowForAIPrefab", MinimapArrowForAIPrefab);
        f("MinimapArrowForReplayPrefab", MinimapArrowForReplayPrefab);
        f("LoadingScreenUI", LoadingScreenUI);
        f("Blocker", Blocker);
        f("SaveProccesGO", SaveProccesGO);
        f("MessageBoxDefault", MessageBoxDefault);
        f("MessageBoxDefaultWithoutAlpha", MessageBoxDefaultWithoutAlpha);
        f("SettingsItemIntRange", SettingsItemIntRange);
        f("SettingsItemIntRangeMobile", SettingsItemIntRangeMobile);
        f("SettingsItemProcentSliderFloat", SettingsItemProcentSliderFloat);
        f("SettingsItemProcentSliderFloatMobile", SettingsItemProcentSliderFloatMobile);
        f("SettingsItemButton", SettingsItemButton);
        f("CaptionPrefab", CaptionPrefab);
        f("CaptionWithLinePrefab", CaptionWithLinePrefab);
        f("CaptionsPrefab", CaptionsPrefab);
        f("TextAttentionPrefab", TextAttentionPrefab);
        f("TextStandartPrefab", TextStandartPrefab);
        f("LinePrefab", LinePrefab);
        f("RaceStatisticsUI", RaceStatisticsUI);
        f("DriftStatisticsUI", DriftStatisticsUI);
        f("GhostShaderForOpaque", GhostShaderForOpaque);
        f("GhostShaderForTransparent", GhostShaderForTransparent);
    }
};

}  // namespace Tarvik::GameBalance
