#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {

Component::Component() = default;

// Hooks have run (or never will); a component that dies with its object still takes its routines along.
Component::~Component() {
    Engine::StopAllRoutines(*this);
}

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    Detail::Lifecycle::SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return enableCalled_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::StopRoutine(handle);
}

void Component::StopAllRoutines() {
    Engine::StopAllRoutines(*this);
}

}  // namespace Engine
