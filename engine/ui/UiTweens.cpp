/*
 * Builds tweens of UI values from a getter and a setter and passes them to Tweens::To. The
 * closures capture a Handle instead of a reference and go through it at each call, so they work on
 * the component's current value. Size and position share RectTween, while colour and alpha make
 * their own closures. InstallAnimatedProperties is separate from the tweens: it supplies the two
 * setters through which animated colour and alpha reach an object's components.
 */
#include "engine/ui/UiTweens.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// The getter and setter are copied into the closures because the tween goes on using them after
// this call has returned.
template <class T, class Get, class Set>
Tween RectTween(RectTransform& target, T end, float duration, Get get, Set set) {
    const Handle<RectTransform> rect(target);
    return Tweens::To(&target.GetGameObject(), std::function<T()>([rect, get] { return get(*rect); }),
                      std::function<void(T)>([rect, set](T v) { set(*rect, v); }), end, duration);
}

}  // namespace

Tween UiTweens::SizeDelta(RectTransform& target, Vector2 end, float duration) {
    return RectTween(
        target, end, duration, [](const RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

Tween UiTweens::AnchoredPosition(RectTransform& target, Vector2 end, float duration) {
    return RectTween(
        target, end, duration, [](const RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

Tween UiTweens::Color(Graphic& target, Engine::Color end, float duration) {
    const Handle<Graphic> graphic(target);
    return Tweens::To(
        &target, std::function<Engine::Color()>([graphic] { return graphic->Color(); }),
        std::function<void(Engine::Color)>([graphic](Engine::Color c) { graphic->SetColor(c); }), end,
        duration);
}

Tween UiTweens::Alpha(Graphic& target, float end, float duration) {
    const Handle<Graphic> graphic(target);
    return Tweens::To(&target, std::function<float()>([graphic] { return graphic->Color().a; }),
                      std::function<void(float)>([graphic](float a) {
                          // The colour is read afresh at each step, so red, green and blue set
                          // meanwhile, by a Color tween for example, survive. Both tweens write
                          // alpha, though, and there the later write wins.
                          Engine::Color c = graphic->Color();
                          c.a = a;
                          graphic->SetColor(c);
                      }),
                      end, duration);
}

Tween UiTweens::Alpha(CanvasGroup& target, float end, float duration) {
    const Handle<CanvasGroup> group(target);
    // The group's alpha is a plain field that UiPass multiplies into the vertices, so the colours
    // of the graphics stay as they are.
    return Tweens::To(&target, std::function<float()>([group] { return group->Alpha; }),
                      std::function<void(float)>([group](float a) { group->Alpha = a; }), end, duration);
}

void UiTweens::InstallAnimatedProperties() {
    // Each setter returns whether the object had a component to take the value.
    AnimatedProperties::Install(
        [](GameObject& object, Engine::Color color) {
            Graphic* graphic = object.GetComponent<Graphic>();
            if (graphic)
                graphic->SetColor(color);
            return graphic != nullptr;
        },
        [](GameObject& object, float alpha) {
            if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
                group->Alpha = alpha;
                // Returning here leaves the alpha of a graphic on the same object alone, so the
                // fade is applied once.
                return true;
            }
            Graphic* graphic = object.GetComponent<Graphic>();
            if (!graphic)
                return false;
            Engine::Color c = graphic->Color();
            c.a = alpha;
            graphic->SetColor(c);
            return true;
        });
}

}  // namespace Engine
