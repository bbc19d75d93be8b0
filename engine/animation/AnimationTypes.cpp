#include "engine/animation/AnimationTypes.h"

namespace Engine {

void RegisterAnimationTypes() {}

}  // namespace Engine
