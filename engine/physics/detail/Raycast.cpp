// Rays against the world: the broad phase names the candidates, then each collider is tested on its own,
// so that layer masks, triggers and a body to ignore apply per collider, also inside a compound.

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace Engine::Detail {
namespace {

// Collects whatever the broad phase reports, in the order it is met and not by distance, so
// CastRay has to go through the whole list. The constructor empties the borrowed list, so one list
// can serve ray after ray.
struct Candidates : btBroadphaseRayCallback {
    explicit Candidates(std::vector<const btCollisionObject*>& list) : objects(list) { objects.clear(); }
    std::vector<const btCollisionObject*>& objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Longest ray: beyond this the hit position would lose its millimetres.
constexpr float MaxRayLength = 1e4f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A ray against a box, exactly: the library's convex cast loses millimetres on large boxes (a ground
// plane made of one box), enough to shake a car standing on it. A ray from inside finds nothing.
bool RayBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& direction,
            btScalar length, btScalar& distance, btVector3& normal) {
    // In the box's frame the box is three pairs of parallel planes about the origin. The direction
    // is only rotated, so with a unit direction the values found below are distances along the
    // ray.
    const btVector3 o = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * direction;
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; i++) {
        // The ray runs along this pair of planes: it misses if it lies outside them, otherwise
        // they set no limit. This also avoids dividing by almost zero.
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (btFabs(o[i]) > half[i])
                return false;
            continue;
        }
        btScalar near = (-half[i] - o[i]) / d[i];
        btScalar far = (half[i] - o[i]) / d[i];
        if (near > far)
            std::swap(near, far);
        // The last pair of planes entered gives the face that is hit. With half extent 1, a start
        // at 5 and direction -1, the values 6 and 4 are swapped, so the ray enters at 4 with side
        // 1, facing back to the start.
        if (near > enter) {
            enter = near;
            axis = i;
            side = d[i] > 0 ? -1 : 1;
        }
        leave = std::min(leave, far);
        // The ray has left one pair of planes before entering another, so it passes beside the
        // box.
        if (enter > leave)
            return false;
    }
    // A negative entry means the box is behind the start or the start is inside it. The axis stays
    // -1 when no component of the direction was large enough to use.
    if (axis < 0 || enter < 0 || enter > length)
        return false;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    normal = pose.getBasis() * local;
    distance = enter;
    return true;
}

// The wheels' triangles of a mesh are gathered this far around where the step's wheel rays reach, plus
// this many seconds of the vehicle's speed: at racing speeds, again every few steps.
constexpr btScalar WheelReach = 0.5f;
constexpr btScalar WheelReachSeconds = 0.06f;

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& boxMin, const btVector3& boxMax) {
    return lo.x() >= boxMin.x() && lo.y() >= boxMin.y() && lo.z() >= boxMin.z() && hi.x() <= boxMax.x() &&
           hi.y() <= boxMax.y() && hi.z() <= boxMax.z();
}

}  // namespace

// Tests one wheel ray against triangles cached per body and mesh. On entry fraction is the best
// hit so far, and it is lowered only when something nearer is found; on false, fraction and normal
// are unchanged.
bool World::WheelRayOnMesh(Body& body, const ColliderEntry& mesh, const btTransform& pose, const btVector3& a,
                           const btVector3& b, btScalar& fraction, btVector3& normal) {
    auto it = std::find_if(body.rayMeshes.begin(), body.rayMeshes.end(),
                           [&](const RayMesh& m) { return m.mesh == mesh.serial; });
    if (it == body.rayMeshes.end()) {
        it = body.rayMeshes.emplace(body.rayMeshes.end());
        it->mesh = mesh.serial;
    }
    RayMesh& near = *it;
    btVector3 lo = a;
    lo.setMin(b);
    btVector3 hi = a;
    hi.setMax(b);
    const btTransform toMesh = pose.inverse();
    // The mesh's pose is not compared, so a static mesh that moves or is rebuilt has to show up as
    // a new staticRevision, or old triangles would be used.
    if (near.revision != staticRevision || !Inside(lo, hi, near.boxMin, near.boxMax)) {
        // At speed 50 the reach is 0.5 + 50 * 0.06 = 3.5.
        const btScalar reach = WheelReach + body.body->getLinearVelocity().length() * WheelReachSeconds;
        near.revision = staticRevision;
        // The box spans the body's whole wheel box, so rays of the other wheels can use the same
        // list. Joining in this ray's own bounds makes sure that the fresh box holds it.
        near.boxMin = body.wheelBoxMin;
        near.boxMin.setMin(lo);
        near.boxMin -= btVector3(reach, reach, reach);
        near.boxMax = body.wheelBoxMax;
        near.boxMax.setMax(hi);
        near.boxMax += btVector3(reach, reach, reach);
        btVector3 localMin, localMax;
        btTransformAabb(near.boxMin, near.boxMax, 0, toMesh, localMin, localMax);
        GatherRayTriangles(*mesh.shape, localMin, localMax, near.triangles);
    }
    btVector3 localNormal;
    // The pose has no scale, as BuildShape puts it into the vertices, so a fraction along the
    // segment is the same in mesh space and in the world.
    if (!RayNearTriangles(near.triangles, toMesh * a, toMesh * b, fraction, localNormal))
        return false;
    normal = pose.getBasis() * localNormal;
    return true;
}

// The direction must be unit length, because box distances are measured in multiples of it and
// compared with length. Each candidate goes through the test for its shape, and the nearest hit
// over all of them is kept.
std::optional<World::RayResult> World::CastRay(Vector3 from, Vector3 direction, float length,
                                               const RayFilter& filter) {
    const btVector3 a = ToBt(from);
    const btVector3 b = ToBt(from + direction * length);
    Candidates candidates(rayCandidates);
    const btVector3 d = ToBt(direction);
    for (int i = 0; i < 3; i++) {
        // The broad phase multiplies by these inverses to test its boxes; a zero component gets a
        // huge value instead of a division by zero.
        candidates.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
        candidates.m_signs[i] = candidates.m_rayDirectionInverse[i] < 0;
    }
    candidates.m_lambda_max = length;
    broadphase->rayTest(a, b, candidates);

    const btTransform rayFrom(btQuaternion::getIdentity(), a);
    const btTransform rayTo(btQuaternion::getIdentity(), b);
    std::optional<RayResult> best;
    // Shared by all the tests below as a fraction of the length, and starting at the ray's end.
    // With length 10 and a best of 0.4, a box at distance 3 wins and sets it to 0.3.
    btScalar bestFraction = 1;
    auto test = [&](const btCollisionObject* object, ColliderEntry& e, const btTransform& pose) {
        if (e.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar distance = 0;
            btVector3 normal;
            const auto& box = static_cast<const btBoxShape&>(*e.shape);
            if (RayBox(pose, box.getHalfExtentsWithMargin(), a, d, length, distance, normal) &&
                distance < bestFraction * length) {
                bestFraction = distance / length;
                best = RayResult{FromBt(a + d * distance), FromBt(normal), distance, &e};
            }
            return;
        }
        if (filter.wheelsOf != nullptr && e.mesh &&
            e.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            // A copy goes in as the limit, so only a nearer triangle returns true.
            btScalar fraction = bestFraction;
            btVector3 normal;
            if (WheelRayOnMesh(*filter.wheelsOf, e, pose, a, b, fraction, normal)) {
                bestFraction = fraction;
                btVector3 point;
                point.setInterpolate3(a, b, fraction);
                best = RayResult{FromBt(point), FromBt(normal).Normalized(), fraction * length, &e};
            }
            return;
        }
        btCollisionWorld::ClosestRayResultCallback result(a, b);
        // Makes the library use its GJK cast for convex shapes in place of its default one.
        result.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(object), e.shape.get(),
                                        pose, result);
        // The library's result starts afresh for each collider, so it still has to beat the best
        // of the earlier ones.
        if (!result.hasHit() || !(result.m_closestHitFraction < bestFraction))
            return;
        bestFraction = result.m_closestHitFraction;
        best = RayResult{FromBt(result.m_hitPointWorld), FromBt(result.m_hitNormalWorld).Normalized(),
                         result.m_closestHitFraction * length, &e};
    };
    auto wanted = [&](const ColliderEntry& e) {
        // The collider pointer must be set because Raycast hands it out in the hit. Masking the
        // layer keeps the shift within 32 bits: layer 33 reads bit 1.
        return !e.removed && e.collider != nullptr && e.shape &&
               ((filter.layerMask >> (e.layer & 31)) & 1u) != 0;
    };
    for (const btCollisionObject* object : candidates.objects) {
        auto* o = static_cast<WorldObject*>(object->getUserPointer());
        if (o == nullptr)
            continue;
        if (o->kind == WorldObject::Kind::Body) {
            auto& body = static_cast<Body&>(*o);
            if (&body == filter.ignoreBody)
                continue;
            // Children are tested one by one, each with its own layer and its pose relative to the
            // body, so the hit names the collider and not just the body.
            for (ColliderEntry* child : body.children) {
                if (wanted(*child))
                    test(object, *child, object->getWorldTransform() * child->local);
            }
            continue;
        }
        auto& e = static_cast<ColliderEntry&>(*o);
        if (!wanted(e))
            continue;
        // The null check keeps a trigger without a body from matching an empty ignoreBody.
        if (o->kind == WorldObject::Kind::Trigger &&
            (!filter.hitTriggers || (e.body != nullptr && e.body == filter.ignoreBody)))
            continue;
        test(object, e, object->getWorldTransform());
    }
    return best;
}

std::optional<RaycastHit> World::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                         const RaycastQuery& query) {
    // Only NaN is refused for the distance: infinity is allowed and cut to MaxRayLength below.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Error("Physics.Raycast: the ray needs a finite origin and direction and a distance");
        return std::nullopt;
    }
    const Vector3 unit = direction.Normalized();
    // A zero direction or a distance that is not positive finds nothing, without an error.
    if (unit == Vector3::Zero() || !(maxDistance > 0))
        return std::nullopt;
    // During a step the ray meets the world as it stands, without a sync in the middle of it.
    if (!stepping)
        SyncStructure();
    RayFilter filter;
    filter.layerMask = query.layerMask;
    filter.hitTriggers = query.hitTriggers;
    filter.ignoreBody = query.ignoreBody != nullptr ? query.ignoreBody->body_ : nullptr;
    const auto result = CastRay(origin, unit, std::min(maxDistance, MaxRayLength), filter);
    if (!result)
        return std::nullopt;
    RaycastHit hit;
    hit.point = result->point;
    hit.normal = result->normal;
    hit.distance = result->distance;
    hit.collider = Handle<Collider>(result->collider->collider);
    // A collider without a body, or whose body has no component, leaves the rigidbody handle as it
    // was made.
    if (result->collider->body != nullptr && result->collider->body->component != nullptr)
        hit.rigidbody = Handle<Rigidbody>(result->collider->body->component);
    return hit;
}

}  // namespace Engine::Detail
