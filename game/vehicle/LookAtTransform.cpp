/*
 * Turns this object toward a target each time it is asked, computing the direction in the parent's
 * space and writing only a local rotation.
 */
#include "game/vehicle/LookAtTransform.h"

#include "engine/math/Quaternion.h"

namespace Tarvik {

void LookAtTransform::Aim() {
    const Engine::GameObject* target = TargetTransform.Get();
    if (target == nullptr) {
        return;
    }
    Engine::Transform& own = GetTransform();
    Engine::Vector3 direction = target->GetTransform().Position() - own.Position();
    if (const Engine::Transform* parent = own.Parent()) {
        direction = parent->InverseTransformDirection(direction);
    }
    direction = direction + LocalPositionOffset;
    // No look rotation exists along the up axis or for no direction at all.
    const Engine::Vector3 across = Engine::Vector3::Cross(Engine::Vector3::Up(), direction);
    // Cross length squared over direction length squared is the squared sine of the angle to up,
    // so the first test rejects angles within about 1e-5 radians; a zero direction compares 0 < 0
    // there and needs the second test.
    if (across.SqrMagnitude() < 1e-10f * direction.SqrMagnitude() || direction.SqrMagnitude() < 1e-10f) {
        return;
    }
    own.SetLocalRotation(Engine::Quaternion::LookRotation(direction) *
                         Engine::Quaternion::Euler(RotationOffset));
}

}  // namespace Tarvik
