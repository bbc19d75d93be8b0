/*
 * Turns collision contacts into dents, part damage and loosening forces. OnCollision filters and
 * scales contacts into DamageQueue, ApplyBatch hands the oldest hits one by one to DoSetDamage,
 * and FinalizeDamage closes the batch. DoSetDamage only changes working vertices and notes part
 * damage; meshes and colliders are rewritten in FinalizeDamage, so the hits of a batch share one
 * rewrite. The targets come from SetUpTargets, and hits stay queued until it has set IsSetUp.
 */
#include "game/vehicle/damage/VehicleDamageController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"
#include "game/race/GameController.h"
#include "game/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// `v` with its length capped at `max`.
Engine::Vector3 ClampLength(Engine::Vector3 v, float max) {
    const float length = v.Magnitude();
    return length > max && length > 0 ? v * (max / length) : v;
}

}  // namespace

Engine::Vector3 VehicleDamageController::CenterPoint() const {
    return GetTransform().TransformPoint(LocalCenterPoint);
}

void VehicleDamageController::Start() {
    if (GameController::Instance() == nullptr) {
        Engine::Destroy(this);
        return;
    }
    if (auto* vehicle = GetGameObject().GetComponent<VehicleController>()) {
        vehicle_ = vehicle;
        vehicle->CollisionAction.Add(
            *this, [this](VehicleController&, const Engine::Collision& c) { OnCollision(c, false); });
        vehicle->CollisionStayAction.Add(
            *this, [this](VehicleController&, const Engine::Collision& c) { OnCollision(c, true); });
    }
    StartRoutine(SetUp());
}

Engine::Routine VehicleDamageController::SetUp() {
    // Body kits that the car's set-up removed are gone one frame later.
    auto next = Engine::Wait::NextFrame();
    co_await next;
    SetUpTargets();
}

bool VehicleDamageController::Ignored(const Engine::Transform& t) const {
    for (const auto& ignore : IgnoreFindInChildsMeshesAndColliders) {
        if (const Engine::GameObject* o = ignore.Get(); o && t.IsChildOf(o->GetTransform()))
            return true;
    }
    return false;
}

// The lists are cleared first, so a repeated call replaces them. Meshes come before bare
// colliders, because the second pass skips a collider that a mesh entry already carries. IsSetUp
// is set last, once the lists and the centre are ready.
void VehicleDamageController::SetUpTargets() {
    Engine::GameObject& own = GetGameObject();
    TR = &own;
    RB = own.GetComponent<Engine::Rigidbody>();
    DamageableMeshes.clear();

    auto listed = [](const auto& list, const auto* item) {
        return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == item; });
    };
    for (Engine::MeshFilter* filter : own.GetComponentsInChildren<Engine::MeshFilter>()) {
        if (listed(IgnoreDeformMeshes, filter) || Ignored(filter->GetTransform()))
            continue;
        const auto shared = filter->SharedMesh();
        if (!shared || !shared->IsReadable())
            continue;
        // Cars of one model share their meshes until the first dent: only then does this car take its own
        // copy, and its working vertices.
        DamageMeshData entry;
        entry.Transform = &filter->GetGameObject();
        entry.MeshFilter = filter;
        entry.Mesh = shared;
        // A collider beside the mesh shares its entry and is later rebuilt from the dented visible
        // vertices. An ignored one is left out here and in the pass below, so it keeps its shape
        // while the mesh deforms.
        if (auto* collider = filter->GetGameObject().GetComponent<Engine::MeshCollider>();
            collider && !listed(IgnoreDeformColliders, collider))
            entry.MeshCollider = collider;
        DamageableMeshes.push_back(std::move(entry));
    }
    for (Engine::MeshCollider* collider : own.GetComponentsInChildren<Engine::MeshCollider>()) {
        if (listed(IgnoreDeformColliders, collider) || Ignored(collider->GetTransform()) ||
            std::any_of(DamageableMeshes.begin(), DamageableMeshes.end(),
                        [&](const DamageMeshData& e) { return e.MeshCollider.Get() == collider; }))
            continue;
        if (collider->Vertices().empty())
            continue;
        // A collider without a mesh entry gets a private mesh built from its own geometry, so
        // DoSetDamage can treat it like the others. OwnMesh is true from the start, which keeps
        // FinalizeDamage from copying it, and the bounds are needed because DoSetDamage tests them
        // before it looks at vertices.
        DamageMeshData entry;
        entry.Transform = &collider->GetGameObject();
        entry.MeshCollider = collider;
        entry.Verts = collider->Vertices();
        entry.Mesh = std::make_shared<Engine::Mesh>();
        entry.OwnMesh = true;
        entry.Mesh->SetVertices(entry.Verts);
        entry.Mesh->SetTriangles(collider->Triangles(), 0);
        entry.Mesh->RecalculateBounds();
        DamageableMeshes.push_back(std::move(entry));
    }

    DetachableObjects.clear();
    for (DetachableObject* piece : own.GetComponentsInChildren<DetachableObject>())
        DetachableObjects.emplace_back(piece);
    MoveObjects.clear();
    for (MoveableDO* part : own.GetComponentsInChildren<MoveableDO>())
        MoveObjects.emplace_back(part);
    DamageableObjects.clear();
    for (DamageableObject* part : own.GetComponentsInChildren<DamageableObject>())
        DamageableObjects.push_back({part, 0});

    // The mean vertex; a car without deformable vertices deforms about its origin.
    Engine::Vector3 sum;
    std::size_t count = 0;
    // Each vertex weighs the same, so finely modelled pieces pull the centre towards themselves:
    // 300 vertices around x = 1 and 100 around x = -1 give 0.5.
    for (const DamageMeshData& e : DamageableMeshes) {
        const Engine::GameObject* o = e.Transform.Get();
        const Engine::Vector3 offset = o ? o->GetTransform().LocalPosition() : Engine::Vector3();
        for (const Engine::Vector3& v : e.Mesh->Vertices())
            sum = sum + v + offset;
        count += e.Mesh->Vertices().size();
    }
    LocalCenterPoint = count > 0 ? sum / static_cast<float>(count) : Engine::Vector3();
    IsSetUp = true;
}

void VehicleDamageController::OnCollision(const Engine::Collision& collision, bool fromStayCollistion) {
    // The limit is checked before a whole collision is added, so with the defaults a queue of 200
    // still takes three more hits and can reach 203.
    if (static_cast<int>(DamageQueue.size()) > MaxDamageQueueCount)
        return;
    const int n = std::min(MaxContactPoints, collision.ContactCount());
    const float impulse =
        Engine::Mathf::Clamp(collision.impulse.Magnitude() * 0.001f, 0.0f, MaxImpulseMagnitude);
    const float speed = collision.relativeVelocity.Magnitude();

    float massFactor = 1;
    const Engine::Rigidbody* own = RB.Get();
    if (own == nullptr)
        own = GetGameObject().GetComponent<Engine::Rigidbody>();
    // A body of at most a tenth of the car's mass weakens the hit: 50 against 1250 is a ratio of
    // 0.04 and a factor of 0.2, while a ratio of 0.2 keeps the factor at 1. Kinematic bodies and
    // contacts without a rigidbody count in full.
    if (const Engine::Rigidbody* other = collision.rigidbody.Get();
        other && !other->IsKinematic() && own && own->Mass() > 0) {
        const float r = Engine::Mathf::Clamp01(other->Mass() / own->Mass());
        if (r <= 0.1f)
            massFactor = std::sqrt(r);
    }
    // An entering contact is judged by speed alone, a lasting one by the larger of speed and
    // impulse, since a car pressed against something may hardly move. With DamageFactor 2 a speed
    // of 0.6 gives 1.2 and passes; with DamageFactor 0 nothing does.
    if (std::max(speed, fromStayCollistion ? impulse : 0.0f) * DamageFactor <= 1)
        return;

    for (int i = 0; i < n; ++i) {
        const Engine::ContactPoint& contact = collision.contacts[static_cast<std::size_t>(i)];
        DamageData hit;
        hit.DamagePoint = contact.point;
        hit.MassFactor = massFactor;
        if (!fromStayCollistion) {
            hit.DamageForce = collision.relativeVelocity;
            hit.SurfaceNormal = contact.normal;
        } else {
            // When the impulse wins, the normal is taken along it, so force and normal are
            // parallel and DoSetDamage sees a fully direct hit. A near-zero impulse gets a zero
            // normal instead of a division by almost nothing.
            if (impulse > speed) {
                hit.DamageForce = ClampLength(collision.impulse * 0.001f, MaxImpulseMagnitude);
                const float length = collision.impulse.Magnitude();
                hit.SurfaceNormal = length < 0.00001f ? Engine::Vector3() : collision.impulse / length;
            } else {
                hit.DamageForce = collision.relativeVelocity;
                hit.SurfaceNormal = contact.normal;
            }
            // The hit points into the car.
            if (Engine::Vector3::Dot(hit.DamageForce, contact.point - CenterPoint()) > 0) {
                hit.DamageForce = hit.DamageForce * -1.0f;
                hit.SurfaceNormal = hit.SurfaceNormal * -1.0f;
            }
        }
        DamageQueue.push_back(hit);
        if (EnableLogAndGizmo) {
            CurrentGizmoIndex = (CurrentGizmoIndex + 1) % static_cast<int>(GizmosData.size());
            GizmosData[static_cast<std::size_t>(CurrentGizmoIndex)] = {contact.point, hit.SurfaceNormal,
                                                                       hit.DamageForce};
        }
    }
    if (EnableLogAndGizmo) {
        if (fromStayCollistion && impulse >= speed)
            Engine::Log::Info("impuls {0}", impulse);
        else
            Engine::Log::Info("relativeVelocity {0}", speed);
    }
    // Older hits leave the queue first, so after a backlog this contact's own hits may still have
    // to wait for later physics steps.
    if (!fromStayCollistion)
        ApplyBatch();
}

void VehicleDamageController::FixedUpdate() {
    ApplyBatch();
}

void VehicleDamageController::ApplyBatch() {
    // Hits that arrive before the targets are known wait for them.
    if (!IsSetUp || DamageQueue.empty())
        return;
    for (int i = 0; i < MaxContactPoints && !DamageQueue.empty(); ++i) {
        const DamageData hit = DamageQueue.front();
        DamageQueue.pop_front();
        DoSetDamage(hit);
    }
    FinalizeDamage();
}

void VehicleDamageController::DoSetDamage(const DamageData& data) {
    const Engine::Vector3 force = ClampLength(data.DamageForce, MaxCollisionMagnitude);
    const float b = force.Magnitude();
    const Engine::Vector3 dir = b > 0.00001f ? force / b : Engine::Vector3();
    const float nf = Engine::Mathf::Clamp01(Engine::Vector3::Dot(data.SurfaceNormal, dir));
    const Engine::Vector3 toCentre = CenterPoint() - data.DamagePoint;
    const float toCentreLength = toCentre.Magnitude();
    const Engine::Vector3 c = toCentreLength < 0.00001f ? Engine::Vector3() : toCentre / toCentreLength;
    // Runs from 0 to 0.6. A hit along its normal and straight at the centre gives 1 * (1 + 1) *
    // 0.3 = 0.6, one at right angles to the direction of the centre at most 0.3, one heading away
    // from it 0. Hits at 0.02 or below change nothing and do not raise OnDamageAction.
    const float strength = nf * (Engine::Vector3::Dot(dir, c) + 1) * 0.3f;
    if (strength <= 0.02f)
        return;

    // A 25 m/s hit with both factors 1 gives amount 25 and, with the defaults, a radius of 3 * 25
    // / 50 = 1.5. A MassFactor of 0.2 shrinks these to 5 and 0.3 but does not enter k, so a light
    // body makes a narrower dent, not a shallower one at its middle. DamageFactor is applied after
    // the force cap, so values above 1 can push the radius past MaxDeformRadiusInMaxMag.
    const float amount = b * DamageFactor * data.MassFactor;
    const float radius = MaxDeformRadiusInMaxMag * amount / MaxCollisionMagnitude;
    const float r2 = radius * radius;
    const float k = DamageFactor * strength * 0.01f;
    // The curve gets the squared ratio, so half way out it is read at 0.25 and the default line
    // gives 0.75, not 0.5. A zero radius reads the curve at 1 and avoids a division by zero.
    auto falloff = [&](float d2) { return DamageDistanceCurve.Evaluate(r2 > 0 ? d2 / r2 : 1.0f); };

    for (DamageMeshData& entry : DamageableMeshes) {
        // A late wheel-model load may have destroyed a scanned mesh.
        const Engine::GameObject* o = entry.Transform.Get();
        if (o == nullptr || o->IsDestroying() || !entry.Mesh)
            continue;
        const Engine::Transform& t = o->GetTransform();
        const Engine::Vector3 p = t.InverseTransformPoint(data.DamagePoint);
        const Engine::Bounds box{p, Engine::Vector3(radius, radius, radius) * 0.5f};
        if (!box.Intersects(entry.Mesh->Bounds()))
            continue;
        const Engine::Vector3 localForce = t.InverseTransformDirection(force);
        // The working copy is kept after the batch, so later dents add to earlier ones.
        if (entry.Verts.empty())
            entry.Verts = entry.Mesh->Vertices();
        for (Engine::Vector3& v : entry.Verts) {
            const float d2 = (v - p).SqrMagnitude();
            if (d2 >= r2)
                continue;
            const float w = falloff(d2) * DeformMultiplier;
            const float noise = UseNoise ? Engine::PerlinNoise(static_cast<float>(NoiseSize) * v.x,
                                                               static_cast<float>(NoiseSize) * v.y) +
                                               0.5f
                                         : 1.0f;
            v = v + localForce * (k * w * noise);
            entry.Damaged = true;
        }
    }

    for (DamageableObjectData& record : DamageableObjects) {
        DamageableObject* part = record.DamageableObject.Get();
        if (part == nullptr || part->IsDead())
            continue;
        const Engine::Vector3 centre = part->GetTransform().TransformPoint(part->LocalCenterPoint());
        // Measured in world space, unlike the distances to vertices. With amount 25, strength 0.6
        // and a part half way out, the default curve offers 25 * 0.75 * 0.6 = 11.25, which waits
        // in the record until FinalizeDamage.
        const float d2 = (data.DamagePoint - centre).SqrMagnitude();
        if (d2 < r2)
            record.TrySetMaxDamage(amount * falloff(d2) * strength);
    }

    for (const auto& handle : MoveObjects) {
        MoveableDO* part = handle.Get();
        if (part == nullptr || part->IsDead())
            continue;
        const Engine::Vector3 centre = part->GetTransform().TransformPoint(part->LocalCenterPoint());
        const float d2 = (data.DamagePoint - centre).SqrMagnitude();
        // Movable parts are shifted at once for each hit, so two hits in a batch both count.
        if (d2 < r2)
            part->MoveObject(part->GetTransform().InverseTransformDirection(force) *
                             (k * falloff(d2) * DeformMultiplier));
    }

    for (const auto& handle : DetachableObjects) {
        DetachableObject* piece = handle.Get();
        if (piece == nullptr)
            continue;
        const Engine::Vector3 p = piece->GetTransform().InverseTransformPoint(data.DamagePoint);
        for (const Engine::Vector3& check : piece->DamageCheckPoints) {
            const float d2 = (check - p).SqrMagnitude();
            // Each check point within reach sends its own force, so one hit can call this several
            // times for a piece.
            if (d2 < r2)
                piece->SetDamageForce(amount * strength * falloff(d2));
        }
    }

    // Listeners get the hit as queued, with its force not capped, and are called before
    // FinalizeDamage writes this batch back.
    OnDamageAction.SafeInvoke(data);
}

void VehicleDamageController::FinalizeDamage() {
    for (DamageMeshData& entry : DamageableMeshes) {
        if (!entry.Damaged)
            continue;
        // Cleared before the checks below, so an entry whose object is gone is not tried again in
        // later batches.
        entry.Damaged = false;
        const Engine::GameObject* o = entry.Transform.Get();
        if (o == nullptr || o->IsDestroying())
            continue;
        // The copy has to exist before SetVertices, or the dent would show on other cars that
        // share the mesh. A filter that still shows that mesh is switched to its own instance; if
        // it is gone or shows another mesh, a separate clone takes the dent and the filter is left
        // alone.
        if (entry.Mesh && !entry.OwnMesh) {
            Engine::MeshFilter* filter = entry.MeshFilter.Get();
            entry.Mesh =
                filter && filter->SharedMesh() == entry.Mesh ? filter->MeshInstance() : entry.Mesh->Clone();
            entry.OwnMesh = true;
        }
        if (entry.Mesh) {
            entry.Mesh->SetVertices(entry.Verts);
            entry.Mesh->RecalculateBounds();
            // Only the lighting reads the normals: a race nobody draws dents its bodies without them.
            if (Engine::Graphics::Backend() != Engine::GraphicsBackend::Null)
                entry.Mesh->RecalculateNormals();
        }
        if (Engine::MeshCollider* collider = entry.MeshCollider.Get()) {
            // The submeshes index the same vertex list, so their triangles can be joined without
            // an offset.
            std::vector<std::uint32_t> triangles;
            for (int i = 0; entry.Mesh && i < entry.Mesh->SubMeshCount(); ++i) {
                const auto& sub = entry.Mesh->Triangles(i);
                triangles.insert(triangles.end(), sub.begin(), sub.end());
            }
            collider->ClearMesh();
            collider->SetMesh(entry.Verts, triangles);
        }
    }
    for (DamageableObjectData& record : DamageableObjects)
        record.ApplyDamage();
}

void VehicleDamageController::OnDestroy() {
    DamageQueue.clear();
}

}  // namespace Tarvik
