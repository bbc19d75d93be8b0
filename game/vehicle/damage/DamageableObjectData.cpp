/*
 * Gathers a batch of hits by keeping the largest, so 3, 8 and 5 reach the part as one hit of 8.
 */
#include "game/vehicle/damage/DamageableObjectData.h"

#include "game/vehicle/damage/DamageableObject.h"

#include <cmath>

namespace Tarvik {

void DamageableObjectData::TrySetMaxDamage(float damage) {
    if (damage > Damage)
        Damage = damage;
}

void DamageableObjectData::ApplyDamage() {
    if (Damage > 0) {
        if (Tarvik::DamageableObject* part = DamageableObject.Get())
            part->SetDamage(Damage);
    }
    Damage = 0;
}

}  // namespace Tarvik
