/*
 * Registers the Animator component type with the scene layer's component type registry.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

void RegisterAnimationTypes() {
    ComponentTypes::Register<Animator>();
}

}  // namespace Engine
