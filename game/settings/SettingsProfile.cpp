#include "game/settings/SettingsProfile.h"

#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "game/progress/InstanceSDK.h"
#include "game/settings/ControlSettings.h"
#include "game/settings/GameSettings.h"
#include "game/settings/GraphicsSettings.h"
#include "game/settings/SoundSettings.h"

namespace Tarvik {
namespace {

// Until Init has run the effects update at the phone rate.
constexpr float UnsetUpdateInterval = 0.0333f;

bool isInited = false;
float globalUpdateInterval = UnsetUpdateInterval;

}  // namespace

void SettingsProfile::Init() {
    if (isInited)
        return;
    Game::Init();
    Sound::Init();
    Graphics::Init();
    Control::Init();
    // The progress facade starts once every setting has been read.
    InstanceSDK::Init();
    globalUpdateInterval = IsMobilePlatform() ? 0.0333f : 0.0166f;
    // Keeping a phone's screen awake during play comes with the display.
    isInited = true;
    Engine::Log::Info("All settings initialized");
}

bool SettingsProfile::IsInited() {
    return isInited;
}

bool SettingsProfile::IsMobilePlatform() {
    return Engine::SystemInfo::IsMobile();
}

float SettingsProfile::GlobalUpdateInterval() {
    return globalUpdateInterval;
}

void SettingsProfile::Reset() {
    InstanceSDK::Reset();
    Control::Reset();
    Graphics::Reset();
    Sound::Reset();
    Game::Reset();
    isInited = false;
    globalUpdateInterval = UnsetUpdateInterval;
}

}  // namespace Tarvik
