/*
 * Keeps one shared root of balance settings and serves the sub-asset accessors from it. TryLoad
 * loads on the spot and LoadSettings as a routine, and both set _Settings only after Validate has
 * found every sub-asset, which is why the accessors dereference without a null check. They go
 * through Current, which loads on first use and otherwise falls back to static defaults. A failure
 * is not remembered: while the root is absent, each read tries the load and logs again.
 */
#include "game/Balance/B.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"

namespace Tarvik {

namespace {

// What a reader gets while the root is missing: every sub-asset with its defaults.
const GameBalance::Settings& Defaults() {
    // Built at the first failed read and kept until the program ends, so references into it stay
    // valid. A sub-asset added to Settings must be created here as well, or its accessor would
    // dereference null after a failed load.
    static const std::shared_ptr<GameBalance::Settings> defaults = [] {
        auto settings = std::make_shared<GameBalance::Settings>();
        settings->GameSettings = std::make_shared<GameBalance::GameSettings>();
        settings->LayerSettings = std::make_shared<GameBalance::LayerSettings>();
        settings->ResourcesSettings = std::make_shared<GameBalance::ResourcesSettings>();
        settings->VisualSettings = std::make_shared<GameBalance::VisualSettings>();
        settings->SDKSettings = std::make_shared<GameBalance::SDKSettings>();
        settings->CarTuningSettings = std::make_shared<GameBalance::CarTuningSettings>();
        settings->InputSettings = std::make_shared<GameBalance::InputSettings>();
        settings->MusicSettings = std::make_shared<GameBalance::MusicSettings>();
        settings->AISettings = std::make_shared<GameBalance::AISettings>();
        return settings;
    }();
    return *defaults;
}

}  // namespace

bool B::Validate(const GameBalance::Settings& settings, std::string& error) {
    struct Member {
        const char* key;
        bool present;
    };
    // The table order decides which key is reported: with VisualSettings and AISettings both
    // absent, the error names VisualSettings.
    const Member members[] = {
        {"GameSettings", settings.GameSettings != nullptr},
        {"LayerSettings", settings.LayerSettings != nullptr},
        {"ResourcesSettings", settings.ResourcesSettings != nullptr},
        {"VisualSettings", settings.VisualSettings != nullptr},
        {"SDKSettings", settings.SDKSettings != nullptr},
        {"CarTuningSettings", settings.CarTuningSettings != nullptr},
        {"InputSettings", settings.InputSettings != nullptr},
        {"MusicSettings", settings.MusicSettings != nullptr},
        {"AISettings", settings.AISettings != nullptr},
    };
    for (const Member& member : members) {
        if (!member.present) {
            error = std::string(SettingsAddress) + ": " + member.key + ": missing";
            return false;
        }
    }
    return true;
}

bool B::TryLoad(std::string& error) {
    if (_Settings) {
        return true;
    }
    auto settings = Engine::Assets::Load<GameBalance::Settings>(std::string(SettingsAddress), &error);
    if (!settings) {
        // Guarantees a message even when the loader left none.
        if (error.empty()) {
            error = std::string(SettingsAddress) + ": could not be loaded";
        }
        return false;
    }
    // A root that fails here is released with the local pointer; _Settings stays null, so a later
    // call loads again.
    if (!Validate(*settings, error)) {
        return false;
    }
    _Settings = std::move(settings);
    return true;
}

Engine::Routine B::LoadSettings() {
    if (_Settings) {
        Engine::Log::Warning("Settings already load");
        co_return;
    }
    _Handle = Engine::Assets::LoadAsync<GameBalance::Settings>(std::string(SettingsAddress));
    // The local copy lets the routine finish its own load even if Reset clears _Handle during the
    // wait.
    const Engine::AssetHandle<GameBalance::Settings> handle = _Handle;
    const Engine::Operation<std::shared_ptr<Engine::Asset>> load = handle.GetOperation();
    try {
        co_await load;
    } catch (const Engine::RoutineError&) {
        // Reported below with the loader's own message.
    }
    std::string error;
    std::shared_ptr<GameBalance::Settings> settings = handle.Result();
    if (!settings) {
        error = load.Error().empty() ? std::string(SettingsAddress) + ": could not be loaded" : load.Error();
    } else if (!Validate(*settings, error)) {
        // Dropping an incomplete root sends it down the same path as a failed load: logged, with
        // _Settings left unset.
        settings = nullptr;
    }
    if (settings) {
        _Settings = std::move(settings);
    } else {
        Engine::Log::Error("Balance settings not loaded: {0}", error);
    }
    // Cleared on success and failure alike; after a success _Settings alone holds the root for
    // this class.
    _Handle = {};
}

const GameBalance::Settings& B::Current() {
    if (!_Settings) {
        std::string error;
        if (!TryLoad(error)) {
            Engine::Log::Error("Balance settings not loaded: {0}", error);
            return Defaults();
        }
    }
    return *_Settings;
}

void B::Reset() {
    _Settings = nullptr;
    _Handle = {};
}

// The reference is mutable although Current returns a const root, because that constness stops at
// the shared pointer. A write through it changes the values for later readers too, and a reference
// should not be kept across Reset, which lets go of the root.
GameBalance::GameSettings& B::GameSettings() {
    return *Current().GameSettings;
}
GameBalance::LayerSettings& B::LayerSettings() {
    return *Current().LayerSettings;
}
GameBalance::ResourcesSettings& B::ResourcesSettings() {
    return *Current().ResourcesSettings;
}
GameBalance::VisualSettings& B::VisualSettings() {
    return *Current().VisualSettings;
}
GameBalance::SDKSettings& B::SDKSettings() {
    return *Current().SDKSettings;
}
GameBalance::CarTuningSettings& B::CarTuningSettings() {
    return *Current().CarTuningSettings;
}
GameBalance::InputSettings& B::InputSettings() {
    return *Current().InputSettings;
}
GameBalance::MusicSettings& B::MusicSettings() {
    return *Current().MusicSettings;
}
GameBalance::AISettings& B::AISettings() {
    return *Current().AISettings;
}

}  // namespace Tarvik
