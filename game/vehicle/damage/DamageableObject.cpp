/*
 * Keeps a part's health and runs it down to a single death. Creation records the starting health
 * as the full value; each hit is then clamped, subtracted and announced before death is handled,
 * while a kill takes all that remains in one step. The mesh lookups at the end are cached for
 * later calls.
 */
#include "game/vehicle/damage/DamageableObject.h"

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

void DamageableObject::Awake() {
    InitDamageObject();
}

void DamageableObject::OnDestroy() {
    OnDestroyAction.SafeInvoke();
}

void DamageableObject::InitDamageObject() {
    // A second run would take the current, perhaps already reduced, health as the full health.
    if (IsInited)
        return;
    IsInited = true;
    InitHealth = Health;
    HealthPercent = 1;
}

float DamageableObject::GetClampedDamage(float damage) const {
    // NaN fails both comparisons in max and min, so without this test it would end up in Health.
    if (std::isnan(damage))
        return 0;
    // MaxDamage below 0 takes nothing rather than healing.
    return std::min(std::max(damage, 0.0f), std::max(MaxDamage, 0.0f));
}

namespace {

// A part authored with no health is dead from the start; its percentage reads 0 rather than a NaN.
float Percent(float health, float initHealth) {
    return initHealth > 0 ? Engine::Mathf::Clamp01(health / initHealth) : 0.0f;
}

}  // namespace

void DamageableObject::SetDamage(float damage) {
    const float d = GetClampedDamage(damage);
    if (Health <= 0)
        return;
    Health -= d;
    // A hit of 130 on 100 health leaves -30, which reads as 0 here, while the event below still
    // reports -130.
    HealthPercent = Percent(Health, InitHealth);
    OnChangeHealthAction.SafeInvoke(-d);
    if (Health <= 0) {
        OnDeathAction.SafeInvoke();
        DoDeath();
    }
}

void DamageableObject::Kill() {
    if (Health <= 0)
        return;
    OnChangeHealthAction.SafeInvoke(-Health);
    HealthPercent = 0;
    Health = 0;
    OnDeathAction.SafeInvoke();
    DoDeath();
}

Engine::MeshFilter* DamageableObject::MeshFilter() {
    if (!meshFilter_)
        meshFilter_ = GetGameObject().GetComponent<Engine::MeshFilter>();
    return meshFilter_.Get();
}

Engine::Vector3 DamageableObject::LocalCenterPoint() {
    if (localCenterPoint_)
        return *localCenterPoint_;
    Engine::MeshFilter* filter = MeshFilter();
    // Nothing is cached in this case, so a mesh filter added later is still picked up.
    if (filter == nullptr)
        return Engine::Vector3();
    Engine::Vector3 sum;
    int count = 0;
    if (const auto mesh = filter->SharedMesh()) {
        for (const Engine::Vector3& v : mesh->Vertices())
            sum = sum + v;
        count = mesh->VertexCount();
    }
    localCenterPoint_ = count > 0 ? sum / static_cast<float>(count) : Engine::Vector3();
    return *localCenterPoint_;
}

}  // namespace Tarvik
