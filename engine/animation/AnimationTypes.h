#pragma once
// Registration of the animation layer's components (tweens need none; the animator does).

namespace Engine {

void RegisterAnimationTypes();

}  // namespace Engine
