/*
 * Walks the whole model below its object once, on Awake, and sorts the nodes by name into drivable
 * surfaces, plain obstacles and nodes left alone. A surface gets a layer, a collider and a ground
 * entity with its type, an obstacle only the layer and the collider. Parents are handled before
 * their children, and the layers depend on that order.
 */
#include "game/race/TrackSurfaces.h"

#include "engine/physics/MeshCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/ground/GroundType.h"
#include "game/vehicle/ground/ObjectGroundEntity.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace Tarvik {

namespace {

constexpr std::array<std::pair<std::string_view, GroundType>, 8> kSurfaces = {{
    {"Default", GroundType::Default},
    {"MainRoad", GroundType::MainRoad},
    {"Ground", GroundType::Ground},
    {"Sand", GroundType::Sand},
    {"Rock", GroundType::Rock},
    {"Dirt", GroundType::Dirt},
    {"Dust", GroundType::Dust},
    {"RoadSide", GroundType::RoadSide},
}};

// The node's layer goes to the drawn tiles below it as well, so that cameras showing the layer (the
// minimap) show the whole surface.
void SetLayerBelow(Engine::GameObject& node, int layer) {
    node.SetLayer(layer);
    for (Engine::Transform* child : node.GetTransform().Children())
        SetLayerBelow(child->GetGameObject(), layer);
}

// A collider already on the node is kept, so one set up by hand is not doubled.
void GiveCollider(Engine::GameObject& node, int layer) {
    SetLayerBelow(node, layer);
    if (!node.GetComponent<Engine::Collider>())
        node.AddComponent<Engine::MeshCollider>();
}

}  // namespace

// The rest of the name must match in full: with the prefix "Surface_", "Surface_Sand" gives Sand,
// but "Surface_Sand2" gives none. An empty prefix matches nothing, otherwise a node simply called
// "Rock" would become a surface.
std::optional<GroundType> TrackSurfaces::SurfaceOfNode(std::string_view nodeName, std::string_view prefix) {
    if (prefix.empty() || !nodeName.starts_with(prefix))
        return std::nullopt;
    const std::string_view name = nodeName.substr(prefix.size());
    for (const auto& [surfaceName, type] : kSurfaces) {
        if (name == surfaceName)
            return type;
    }
    return std::nullopt;
}

void TrackSurfaces::Awake() {
    int surfaces = 0;
    const std::function<void(Engine::Transform&)> visit = [&](Engine::Transform& t) {
        Engine::GameObject& node = t.GetGameObject();
        // A surface name wins over an entry in Colliders. The node's layer also reaches its
        // children, but each matching child is visited later and sets its own: a listed wall below
        // a road node first gets layer 13, then 14.
        if (const auto type = SurfaceOfNode(node.Name(), SurfacePrefix)) {
            GiveCollider(node, Layer);
            auto* entity = node.GetComponent<ObjectGroundEntity>();
            if (!entity)
                entity = &node.AddComponent<ObjectGroundEntity>();
            entity->GroundType = *type;
            ++surfaces;
        } else if (std::find(Colliders.begin(), Colliders.end(), node.Name()) != Colliders.end()) {
            GiveCollider(node, ColliderLayer);
        }
        for (Engine::Transform* child : t.Children())
            visit(*child);
    };
    visit(GetTransform());
    // Obstacle nodes do not count here, so a model with walls but no surface still gives the
    // warning.
    if (surfaces == 0)
        Engine::Log::Warning("{}: no surface nodes below it", GetGameObject().Name());
}

}  // namespace Tarvik
