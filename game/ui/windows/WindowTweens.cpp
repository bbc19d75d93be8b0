/*
 * Starts the scale, alpha and colour tweens of the windows, each after killing those already
 * running on its target, so the latest request wins. Scale and Alpha run in unscaled time and so
 * keep moving while the game's time scale is zero; ColorScaled does not.
 */
#include "game/ui/windows/WindowTweens.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"

namespace Tarvik::WindowTweens {

void Scale(Engine::Transform& target, Engine::Vector3 to, float seconds, std::function<void()> onComplete) {
    Engine::Tweens::Kill(target);
    Engine::Tween tween = Engine::Tweens::Scale(target, to, seconds);
    tween.SetUnscaled();
    if (onComplete)
        tween.OnComplete(std::move(onComplete));
}

// Replaces only the alpha and stops no tween, so a tween still running on the graphic may
// overwrite the value.
void SetAlpha(Engine::Graphic& target, float alpha) {
    Engine::Color color = target.Color();
    color.a = alpha;
    target.SetColor(color);
}

void Alpha(Engine::Graphic& target, float to, float seconds) {
    Engine::Tweens::Kill(target);
    const Engine::Handle<Engine::Graphic> graphic = &target;
    // Both callbacks go through a handle because the graphic may be destroyed during the tween;
    // reading then gives 0 and writing does nothing.
    Engine::Tweens::To(
        &target, [graphic] { return graphic ? graphic->Color().a : 0.0f; },
        [graphic](float a) {
            if (Engine::Graphic* g = graphic.Get())
                SetAlpha(*g, a);
        },
        to, seconds)
        .SetUnscaled();
}

void ColorScaled(Engine::Graphic& target, Engine::Color to, float seconds) {
    Engine::Tweens::Kill(target);
    const Engine::Handle<Engine::Graphic> graphic = &target;
    Engine::Tweens::To(
        &target, [graphic] { return graphic ? graphic->Color() : Engine::Color(); },
        [graphic](Engine::Color c) {
            if (Engine::Graphic* g = graphic.Get())
                g->SetColor(c);
        },
        to, seconds);
}

}  // namespace Tarvik::WindowTweens
