/*
 * Shifts a part relative to its parent; offsets from repeated calls add up.
 */
#include "game/vehicle/damage/MoveableDO.h"

#include "engine/scene/Transform.h"

namespace Tarvik {

void MoveableDO::MoveObject(Engine::Vector3 offset) {
    Engine::Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + offset);
}

}  // namespace Tarvik
