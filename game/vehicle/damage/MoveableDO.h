#pragma once
// A damageable part that the damage controller also pushes out of place (the wheels are such parts).

#include "game/vehicle/damage/DamageableObject.h"

namespace Tarvik {

class MoveableDO : public DamageableObject {
    ENGINE_COMPONENT(MoveableDO)
public:
    // Adds `offset` to the local position.
    void MoveObject(Engine::Vector3 offset);

    template <class F>
    void Fields(F& f) {
        DamageableObject::Fields(f);
    }
};

}  // namespace Tarvik
