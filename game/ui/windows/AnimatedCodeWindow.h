#pragma once
// The window every concrete menu window builds on: its content scales in when it opens and out when it
// closes, its graphics optionally fade, it plays an open and a close sound, shows an input blocker while it
// opens, and counts as busy until the open animation ends. Everything runs in real time, so menus animate
// while a race is paused.

#include "engine/math/Vector.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/FMODExtentions.h"
#include "game/ui/windows/Window.h"

#include <map>
#include <vector>

namespace Tarvik {

class AnimatedCodeWindow : public Window {
    ENGINE_COMPONENT(AnimatedCodeWindow)

public:
    EventReference OpenEventRef;
    EventReference CloseEventRef;
    Engine::Handle<Engine::GameObject> Blocker;
    bool NeedCreateBlockerIfNull = true;
    Engine::Handle<Engine::GameObject> ParentForAnimatedObjects;  // the content that is scaled
    float OpenFadeTime = 0.3f;
    float CloseFadeTime = 0.15f;
    bool UseFadeAnimation = false;
    Engine::Vector3 MinimizeScale{0, 0, 0};
    Engine::Vector3 MaximizeScale{1.5f, 1.5f, 1.5f};
    Engine::Event<> OnStartCloseWindow;
    std::vector<Engine::Handle<Engine::Graphic>> UIElements;
    std::map<Engine::ObjectId, float> DefaultAlphaForGraphics;  // by graphic
    bool _IsBusy = false;

    bool ElementsHidden() const { return elementsHidden_; }

    bool IsBusy() const override;
    void Open(OpenCloseType type) override;
    void Close(OpenCloseType type, bool forceClose) override;

    // The open or close animation of the content alone: the window stays as it is.
    void ShowElemets(OpenCloseType type);
    void HideElemets(OpenCloseType type);

    template <class F>
    void Fields(F& f) {
        Window::Fields(f);
        f("OpenEventRef", OpenEventRef);
        f("CloseEventRef", CloseEventRef);
        f("Blocker", Blocker);
        f("NeedCreateBlockerIfNull", NeedCreateBlockerIfNull);
        f("ParentForAnimatedObjects", ParentForAnimatedObjects);
        f("OpenFadeTime", OpenFadeTime);
        f("CloseFadeTime", CloseFadeTime);
        f("UseFadeAnimation", UseFadeAnimation);
        f("MinimizeScale", MinimizeScale);
        f("MaximizeScale", MaximizeScale);
    }

    void Awake() override;

protected:
    // The open animation has ended: no longer busy, blocker hidden.
    virtual void OnCompleteOpen();

private:
    Engine::Transform* Content();
    // Fades every recorded graphic that is shown from `from` (0 or its own alpha) to `to`.
    void FadeGraphics(bool in, float seconds);

    bool elementsHidden_ = false;
};

}  // namespace Tarvik
