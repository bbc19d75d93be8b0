#pragma once
// Which pairs of the library's objects collide: the layer matrix, triggers, static and kinematic pairs, a
// body against its own triggers. Internal to engine/physics.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace Engine::Detail {

struct WorldObject;

bool ObjectsCollide(const WorldObject& a, const WorldObject& b);

class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

// The library's process-wide callbacks: child shapes of compounds filtered by layer, and contacts on
// triangle meshes corrected at internal edges.
void InstallCollisionCallbacks();

}  // namespace Engine::Detail
