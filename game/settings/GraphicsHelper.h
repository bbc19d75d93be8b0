#pragma once
// The graphics settings turned into the engine's quality settings: one write-only operation per setting,
// called with the stored value at start and again on every change, and the screen modes the resolution
// setting offers. Two components apply settings that belong to a scene object: ChangeCameraFar (its
// camera's far plane from the render distance) and PostEffectsSettings (its volume's screen effects).

#include "engine/platform/Window.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <vector>

namespace Engine {
class Camera;
class PostProcessVolume;
struct PostEffect;
}  // namespace Engine

namespace Tarvik {

class GraphicsHelper {
public:
    // The preference keys of the resolution and full-screen settings.
    static constexpr const char* ResolutionKey = "ResolutionIndex";
    static constexpr const char* FullScreenKey = "FullscreenValue";

    // The modes offered, built on first use from the display's modes and kept for the process. Without
    // one at least 720 wide, the window's own size is the only mode.
    static const std::vector<Engine::DisplayMode>& Resolutions();
    // The display's modes filtered: none narrower than 720, and none sharing a width or a height with an
    // earlier one. When none is left, the window's own size (if known) is the only mode.
    static std::vector<Engine::DisplayMode> OfferedModes(const std::vector<Engine::DisplayMode>& platform,
                                                         Engine::DisplayMode window = {});
    // A size given on the command line: the resolution and full-screen settings then leave the window be.
    static void KeepWindowSize(bool keep);
    // The desktop window as the stored resolution and full-screen settings will have it (both the largest
    // mode and full screen unless changed), so that it opens that way instead of switching when the
    // settings are read; a size kept from the command line stays as it is.
    static void ChooseWindow(Engine::WindowSettings& window);

    static void Resolution(int index);
    static void FullScreen(bool fullScreen);
    static void TargetFrameRate(int value);
    static void AntiAliasing(int value);
    static void TextureQuality(int value);
    static void ShadowQuality(int value);
    static void RenderDistance(int value);
    static void MobileResolution(int value);
    static void EffectsQuality(int value);
    static void Init();

    // The far clip distance of a render-distance level; none for a level outside 0..4.
    static bool FarClipDistance(int level, float& metres);

    // Forgets the cached modes (tests).
    static void Reset();
};

class ChangeCameraFar : public Engine::Component {
    ENGINE_COMPONENT(ChangeCameraFar)
public:
    Engine::Camera* Camera = nullptr;

    void ChangeDistance(int level);

    template <class F>
    void Fields(F&) {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::EventToken hook_;
};

class PostEffectsSettings : public Engine::Component {
    ENGINE_COMPONENT(PostEffectsSettings)
public:
    Engine::PostProcessVolume* Volume = nullptr;

    void OnChangedAmbientOcclusion(int value);
    void OnChangedBloom(int value);
    void OnChangedMotionBlur(int value);

    template <class F>
    void Fields(F&) {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::PostEffect* Effect(int which) const;
    std::vector<std::pair<int, Engine::EventToken>> hooks_;  // which setting, its subscription
};

void RegisterSettingsTypes();

}  // namespace Tarvik
