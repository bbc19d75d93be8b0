#include "engine/ui/UiTypes.h"

#include "engine/animation/AnimationTypes.h"

namespace Engine {

void RegisterUiTypes() {
    RegisterAnimationTypes();
}

}  // namespace Engine
