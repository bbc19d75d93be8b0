#pragma once
// The few real-time tweens the windows use, in one place.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <functional>

namespace Engine {
class Graphic;
class Transform;
}  // namespace Engine

namespace Tarvik::WindowTweens {

// Stops the scale tweens of the transform without completing them, then tweens its local scale.
void Scale(Engine::Transform& target, Engine::Vector3 to, float seconds,
           std::function<void()> onComplete = {});
// Stops the colour tweens of the graphic without completing them, then tweens its alpha.
void Alpha(Engine::Graphic& target, float to, float seconds);
void SetAlpha(Engine::Graphic& target, float alpha);
// A colour tween in game (scaled) time.
void ColorScaled(Engine::Graphic& target, Engine::Color to, float seconds);

}  // namespace Tarvik::WindowTweens
