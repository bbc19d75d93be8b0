/*
 * Decides which pairs of objects and of compound children get contacts, and corrects contacts on
 * mesh triangles. The library asks Dispatcher::needsCollision about a pair of objects, which
 * applies ObjectsCollide to their masks; for compounds, ChildShapesCollide then tests the layers
 * of the single children. The child filter and the edge correction work only once
 * InstallCollisionCallbacks has set them.
 */
#include "engine/physics/detail/Filters.h"

#include "engine/physics/detail/World.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace Engine::Detail {
namespace {

// Kinematic bodies count too, and a trigger stands for the body it is attached to, if it has one.
const Body* MovingBodyOf(const WorldObject& o) {
    switch (o.kind) {
        case WorldObject::Kind::Body:
            return static_cast<const Body*>(&o);
        case WorldObject::Kind::Trigger:
            return static_cast<const ColliderEntry&>(o).body;
        case WorldObject::Kind::Static:
            break;
    }
    return nullptr;
}

bool IsDynamicBody(const WorldObject& o) {
    return o.kind == WorldObject::Kind::Body && !static_cast<const Body&>(o).kinematic;
}

bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const ColliderEntry*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderEntry*>(b->getUserPointer());
    // A shape with no entry behind it is not filtered.
    if (ca == nullptr || cb == nullptr)
        return true;
    if (ca->removed || cb->removed)
        return false;
    return World::Get().LayersCollide(ca->layer, cb->layer);
}

// Smooths the normals of contacts at the shared edges of a mesh's triangles, so that bodies sliding over a
// seam are not thrown up or stopped by it.
bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                  const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    // The library's helper wants the triangle's side first, so the arguments swap with the side.
    // Bullet makes this call only when one of the objects has CF_CUSTOM_MATERIAL_CALLBACK set.
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
    } else if (wrap0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(point, wrap0, wrap1, part0, index0);
    }
    return true;
}

}  // namespace

bool ObjectsCollide(const WorldObject& a, const WorldObject& b) {
    const Body* bodyA = MovingBodyOf(a);
    const Body* bodyB = MovingBodyOf(b);
    // This also covers two triggers of the same body.
    if (bodyA != nullptr && bodyA == bodyB)
        return false;
    if (bodyA == nullptr && bodyB == nullptr)
        return false;
    const bool triggers = a.kind == WorldObject::Kind::Trigger || b.kind == WorldObject::Kind::Trigger;
    // Solid pairs need a body that moves under contacts: kinematic and static ones ignore each other.
    if (!triggers && !IsDynamicBody(a) && !IsDynamicBody(b))
        return false;
    // Both sides must agree. If a has layer bits 1 and mask 2, and b has layer bits 2 and mask 2,
    // a accepts b but b rejects a, so they pass through each other.
    return (a.collideMask & b.layerBits) != 0 && (b.collideMask & a.layerBits) != 0;
}

bool Dispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    if (!btCollisionDispatcher::needsCollision(body0, body1))
        return false;
    const auto* a = static_cast<const WorldObject*>(body0->getUserPointer());
    const auto* b = static_cast<const WorldObject*>(body1->getUserPointer());
    // Objects with no WorldObject behind them collide with nothing.
    if (a == nullptr || b == nullptr)
        return false;
    return ObjectsCollide(*a, *b);
}

void InstallCollisionCallbacks() {
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
    gContactAddedCallback = ContactAdded;
}

}  // namespace Engine::Detail
