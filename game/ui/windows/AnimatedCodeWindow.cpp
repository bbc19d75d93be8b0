/*
 * Wraps the base window's open and close in a scale tween, an optional fade and a sound. Open
 * calls the base class first and then animates; Close animates first and leaves the base close to
 * the tween's completion callback, unless forced. Awake has to run before either, because it
 * gathers the alphas the fades use and may create the blocker that Open shows and OnCompleteOpen
 * hides. ShowElemets and HideElemets play the same animation without opening or closing the
 * window.
 */
#include "game/ui/windows/AnimatedCodeWindow.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/Balance/B.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/ui/windows/WindowTweens.h"

namespace Tarvik {

namespace {

constexpr Engine::Vector3 One{1, 1, 1};

// Copies a template of the resources below `parent`; none when the template is unset or fails.
Engine::GameObject* InstantiateTemplate(GameObjectAssetRef& ref, Engine::Transform* parent) {
    if (!ref.HasAsset())
        return nullptr;
    std::string error;
    const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(ref.Asset(), &error);
    if (!loaded) {
        Engine::Log::Error("{0}", error);
        return nullptr;
    }
    return &Engine::Instantiate(loaded->Root(), parent);
}

}  // namespace

void AnimatedCodeWindow::Awake() {
    Window::Awake();
    if (UseFadeAnimation) {
        UIElements.clear();
        for (Engine::Graphic* g : GetGameObject().GetComponentsInChildren<Engine::Graphic>(false)) {
            // Graphics that are already fully transparent are left out; the others have their
            // alpha stored, which is where an opening fade ends.
            if (g->Color().a > 0) {
                UIElements.emplace_back(g);
                DefaultAlphaForGraphics[g->Id()] = g->Color().a;
            }
        }
    }
    // A blocker already assigned is kept. Otherwise one is created under this object's canvas, or
    // a child's; with no canvas the field stays empty and its users skip it.
    if (!Blocker && NeedCreateBlockerIfNull) {
        Engine::Canvas* canvas = GetGameObject().GetComponent<Engine::Canvas>();
        if (!canvas)
            canvas = GetGameObject().GetComponentInChildren<Engine::Canvas>(false);
        if (canvas)
            Blocker = InstantiateTemplate(B::ResourcesSettings().Blocker, &canvas->GetTransform());
    }
}

bool AnimatedCodeWindow::IsBusy() const {
    return Window::IsBusy() || _IsBusy;
}

Engine::Transform* AnimatedCodeWindow::Content() {
    return ParentForAnimatedObjects ? &ParentForAnimatedObjects->GetTransform() : &GetTransform();
}

void AnimatedCodeWindow::FadeGraphics(bool in, float seconds) {
    if (!UseFadeAnimation)
        return;
    for (const auto& element : UIElements) {
        Engine::Graphic* g = element.Get();
        if (!g || !g->GetGameObject().ActiveInHierarchy())
            continue;
        const float own = DefaultAlphaForGraphics[g->Id()];
        // The start value is set outright, so an earlier fade cut short has no effect on this one:
        // a graphic stored at 0.4 goes from 0 to 0.4 on opening and from 0.4 to 0 on closing.
        WindowTweens::SetAlpha(*g, in ? 0.0f : own);
        WindowTweens::Alpha(*g, in ? own : 0.0f, seconds);
    }
}

void AnimatedCodeWindow::Open(OpenCloseType type) {
    _IsBusy = true;
    if (Engine::GameObject* blocker = Blocker.Get())
        blocker->SetActive(true);
    Window::Open(type);
    Engine::Transform& content = *Content();
    // Increase grows the content from MinimizeScale to One; the other types settle to One from
    // MaximizeScale.
    content.SetLocalScale(type == OpenCloseType::Increase ? MinimizeScale : MaximizeScale);
    // Also cancels a close still running, whose hiding then never happens.
    const Engine::Handle<AnimatedCodeWindow> self = this;
    WindowTweens::Scale(content, One, OpenFadeTime, [self] {
        if (AnimatedCodeWindow* window = self.Get())
            window->OnCompleteOpen();
    });
    FadeGraphics(true, OpenFadeTime);
    FMODExtentions::PlayOneShot(OpenEventRef);
}

void AnimatedCodeWindow::OnCompleteOpen() {
    _IsBusy = false;
    Engine::Log::Info("Window '{0}' open", TypeName());
    if (Engine::GameObject* blocker = Blocker.Get())
        blocker->SetActive(false);
}

void AnimatedCodeWindow::Close(OpenCloseType type, bool forceClose) {
    SaveCurrentSelectedObject();
    OnStartCloseWindow.SafeInvoke();
    // A forced close skips tween, fade and sound, but the selection is still saved and listeners
    // are still told.
    if (forceClose) {
        Window::Close(OpenCloseType::None, true);
        return;
    }
    Engine::Transform& content = *Content();
    content.SetLocalScale(One);
    const Engine::Handle<AnimatedCodeWindow> self = this;
    WindowTweens::Scale(content, type == OpenCloseType::Increase ? MaximizeScale : MinimizeScale,
                        CloseFadeTime, [self] {
                            // Naming the base class bypasses the virtual Close, which would start
                            // the animation again. The handle covers a window destroyed before the
                            // tween ends.
                            if (AnimatedCodeWindow* window = self.Get())
                                window->Window::Close(OpenCloseType::None, false);
                        });
    FadeGraphics(false, CloseFadeTime);
    FMODExtentions::PlayOneShot(CloseEventRef);
}

// Does nothing unless the elements are marked hidden, so a repeated call neither restarts the
// tween nor replays the sound.
void AnimatedCodeWindow::ShowElemets(OpenCloseType type) {
    if (!elementsHidden_)
        return;
    Engine::Transform& content = *Content();
    content.SetLocalScale(type == OpenCloseType::Increase ? MinimizeScale : MaximizeScale);
    WindowTweens::Scale(content, One, OpenFadeTime);
    FadeGraphics(true, OpenFadeTime);
    FMODExtentions::PlayOneShot(OpenEventRef);
    elementsHidden_ = false;
}

void AnimatedCodeWindow::HideElemets(OpenCloseType type) {
    if (elementsHidden_)
        return;
    Engine::Transform& content = *Content();
    content.SetLocalScale(One);
    // Increase leaves by growing to MaximizeScale; the other types shrink to MinimizeScale.
    WindowTweens::Scale(content, type == OpenCloseType::Increase ? MaximizeScale : MinimizeScale,
                        CloseFadeTime);
    FadeGraphics(false, CloseFadeTime);
    FMODExtentions::PlayOneShot(CloseEventRef);
    elementsHidden_ = true;
}

}  // namespace Tarvik
