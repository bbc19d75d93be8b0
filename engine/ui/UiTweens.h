#pragma once
// Tweens of the UI toolkit's values (see engine/animation/Tween.h). Rectangle tweens target the rectangle's
// object, as transform tweens do, so Tweens::Kill(transform) stops both; graphic and group tweens target the
// graphic or the group. An alpha tween keeps the colour and moves only its alpha.

#include "engine/animation/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;

class UiTweens {
public:
    static Tween SizeDelta(RectTransform& target, Vector2 end, float duration);
    static Tween AnchoredPosition(RectTransform& target, Vector2 end, float duration);
    static Tween Color(Graphic& target, Engine::Color end, float duration);
    static Tween Alpha(Graphic& target, float end, float duration);
    static Tween Alpha(CanvasGroup& target, float end, float duration);

    // Lets animator tracks set colour and alpha: alpha goes to the object's canvas group, else its graphic.
    static void InstallAnimatedProperties();
};

}  // namespace Engine
