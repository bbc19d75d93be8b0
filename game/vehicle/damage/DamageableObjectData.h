#pragma once
// The damage controller's record of one part within one batch of hits: only the largest hit counts.

#include "game/vehicle/damage/DamageableObject.h"

namespace Tarvik {

struct DamageableObjectData {
    Engine::Handle<Tarvik::DamageableObject> DamageableObject;
    float Damage = 0;

    // Keeps the larger of the stored damage and `damage`.
    void TrySetMaxDamage(float damage);
    // Passes a stored damage to the part (when it still exists) and starts the next batch.
    void ApplyDamage();
};

}  // namespace Tarvik
