#pragma once
// An object that belongs to several windows without being part of any: each time the history brings a
// window to the top it grows in when that window is one of its list and shrinks away when it is not.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "game/ui/windows/Window.h"

#include <map>
#include <vector>

namespace Tarvik {

class ShowHideObjectsWithWindows final : public Engine::Component {
    ENGINE_COMPONENT(ShowHideObjectsWithWindows)

public:
    std::vector<Engine::Handle<Window>> ShowInWindows;
    float OpenFadeTime = 0.3f;
    float CloseFadeTime = 0.15f;
    Engine::Vector3 MinimizeScale{0.5f, 0.5f, 0.5f};
    std::vector<Engine::Handle<Engine::Graphic>> UIElements;
    std::map<Engine::ObjectId, float> DefaultAlphaForGraphics;  // by graphic

    // Always animated; the flag is kept for the scenes' bindings.
    void Show(bool forceShow);
    // Animated, or at once with forceHide.
    void Hide(bool forceHide);

    template <class F>
    void Fields(F& f) {
        f("ShowInWindows", ShowInWindows);
        f("OpenFadeTime", OpenFadeTime);
        f("CloseFadeTime", CloseFadeTime);
        f("MinimizeScale", MinimizeScale);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartOpenWindow(Window* window);
    bool Listed(const Window* window) const;

    Engine::EventToken token_;
};

}  // namespace Tarvik
