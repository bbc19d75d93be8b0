/*
 * Forwards the static physics calls to the one world object behind Detail::World, which holds
 * gravity, the layer masks and the ray query; nothing is stored here. Setters and layer queries
 * check their arguments first, log an error for bad ones and leave the world as it was. Raycast
 * hands its arguments on unchecked, so the world has to deal with odd rays.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/TypeRegistry.h"

#include <cmath>

namespace Engine {
namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Physics::LayerCount;
}

}  // namespace

Vector3 Physics::Gravity() {
    return Detail::World::Get().gravity;
}

void Physics::SetGravity(Vector3 gravity) {
    // One NaN or infinite component refuses the whole vector, and the old gravity stays.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("Physics: gravity must be finite");
        return;
    }
    Detail::World::Get().gravity = gravity;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("Physics: layers are 0 to 31, not {0} and {1}", layer1, layer2);
        return;
    }
    // The matrix is kept symmetric by writing both halves: ignoring layers 3 and 5 clears bit 5 of
    // masks[3] and bit 3 of masks[5]. Updating one half alone would make the answer depend on the
    // order of the pair. With equal layers both lines touch the same bit, which is harmless.
    auto& masks = Detail::World::Get().layerMasks;
    const auto a = static_cast<std::size_t>(layer1);
    const auto b = static_cast<std::size_t>(layer2);
    if (ignore) {
        masks[a] &= ~(1u << layer2);
        masks[b] &= ~(1u << layer1);
    } else {
        masks[a] |= 1u << layer2;
        masks[b] |= 1u << layer1;
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("Physics: layers are 0 to 31, not {0} and {1}", layer1, layer2);
        // False is also the answer for a pair that collides, so only the log tells a bad layer
        // apart.
        return false;
    }
    return !Detail::World::Get().LayersCollide(layer1, layer2);
}

std::uint32_t Physics::LayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) {
        Log::Error("Physics: layers are 0 to 31, not {0}", layer);
        return 0;
    }
    return Detail::World::Get().layerMasks[static_cast<std::size_t>(layer)];
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           const RaycastQuery& query) {
    return Detail::World::Get().Raycast(origin, direction, maxDistance, query);
}

void Physics::RegisterComponentTypes() {
    ComponentTypes::Register<Rigidbody>();
    ComponentTypes::Register<BoxCollider>();
    ComponentTypes::Register<SphereCollider>();
    ComponentTypes::Register<CapsuleCollider>();
    ComponentTypes::Register<MeshCollider>();
    ComponentTypes::Register<WheelCollider>();
    ComponentTypes::Register<HingeJoint>();
    ComponentTypes::Register<ConfigurableJoint>();
}

void Physics::Reset() {
    // IfMade gives null when there is no world yet, and then there is nothing to empty.
    if (auto* world = Detail::World::IfMade())
        world->Reset();
}

}  // namespace Engine
