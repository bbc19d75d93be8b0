#pragma once
// The physics world's facade: gravity, which layers collide, and ray queries.
//
// The world steps inside the runtime's physics hook: first every vehicle's wheel colliders in sub-steps,
// then four rigid-body steps of a quarter step each (so that fast bodies do not pass through walls); after
// that the bodies' poses are written to their transforms and the contacts, trigger changes and broken
// joints are delivered. A transform written by game code teleports its body at the next step.

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace Engine {

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit, facing the ray's origin
    float distance = 0;
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;  // none for a static collider
};

struct RaycastQuery {
    std::uint32_t layerMask = 0xFFFFFFFFu;  // bit n: colliders on layer n are hit
    bool hitTriggers = true;
    const Rigidbody* ignoreBody = nullptr;  // the colliders of this body are not hit
};

class Physics {
public:
    static constexpr int LayerCount = 32;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // Rigid-body steps per physics step.
    static constexpr int BodySteps = 4;

    static Vector3 Gravity();  // m/s², default (0, -9.81, 0)
    static void SetGravity(Vector3 gravity);

    // The layer collision matrix: colliders on two layers touch unless their pair is ignored.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that collide with `layer`, as a mask.
    static std::uint32_t LayerCollisionMask(int layer);

    // The nearest collider along the ray within maxDistance (at most 10 km). A zero direction hits nothing;
    // a non-finite ray is refused with an error.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             const RaycastQuery& query = {});

    // Registers the physics components by type name (scene files, templates, copies).
    static void RegisterComponentTypes();

    // Empties the world and restores gravity and the layer matrix (tests; the runtime reset of scenes
    // already removes every body with its objects).
    static void Reset();
};

}  // namespace Engine
