#pragma once
// The balance settings: the root asset is loaded once, by address, and hands out its sub-assets. Start-up
// loads it with TryLoad and stops when that fails, before any save is touched; code that reads a
// sub-asset before then loads it synchronously. Should the root still be missing, the reader gets the
// defaults of that sub-asset and the failure is logged, never undefined behaviour.

#include "engine/assets/Assets.h"
#include "engine/scene/Routine.h"
#include "game/Balance/Settings.h"

#include <memory>
#include <string>
#include <string_view>

namespace Tarvik {

class B {
public:
    static constexpr std::string_view SettingsAddress =
        "Assets/Velmora_Assets/Balance/Settings/Settings.asset";

    static bool SettingsIsLoaded() { return _Settings != nullptr; }
    // Loads the root asset unless it is loaded. False, with `error` naming the file and key, when it cannot
    // be read or lacks a sub-asset; the settings then stay absent.
    static bool TryLoad(std::string& error);
    // The start scene's way: loads the root without blocking, waiting once for the load. A root that
    // cannot be used is logged and left absent.
    static Engine::Routine LoadSettings();

    static GameBalance::GameSettings& GameSettings();
    static GameBalance::LayerSettings& LayerSettings();
    static GameBalance::ResourcesSettings& ResourcesSettings();
    static GameBalance::VisualSettings& VisualSettings();
    static GameBalance::SDKSettings& SDKSettings();
    static GameBalance::CarTuningSettings& CarTuningSettings();
    static GameBalance::InputSettings& InputSettings();
    static GameBalance::MusicSettings& MusicSettings();
    static GameBalance::AISettings& AISettings();

    // Forgets the loaded root (between tests).
    static void Reset();

private:
    static const GameBalance::Settings& Current();
    // Whether every sub-asset is present; otherwise `error` names the first one missing.
    static bool Validate(const GameBalance::Settings& settings, std::string& error);

    static inline std::shared_ptr<GameBalance::Settings> _Settings;
    static inline Engine::AssetHandle<GameBalance::Settings> _Handle;
};

}  // namespace Tarvik
