#pragma once
// Makes a baked track model drivable: every node below this object named after a surface ("Surface_Sand")
// becomes that surface, with a mesh collider of its own mesh on the road layer, and each node named in
// `Colliders` (walls, props) gets a mesh collider on the obstacle layer, where a hit ends a drift. The model
// itself carries only meshes, so this is where a track scene says what its nodes are.

#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

enum class GroundType : int;

class TrackSurfaces : public Engine::Component {
    ENGINE_COMPONENT(TrackSurfaces)

public:
    std::string SurfacePrefix = "Surface_";
    std::vector<std::string> Colliders;  // node names that only collide
    int Layer = 13;                      // the road layer
    int ColliderLayer = 14;              // the obstacle layer of the `Colliders` nodes

    // The surface a node's name stands for: the prefix, then a surface name; none for another name.
    static std::optional<GroundType> SurfaceOfNode(std::string_view nodeName, std::string_view prefix);

    template <class F>
    void Fields(F& f) {
        f("SurfacePrefix", SurfacePrefix);
        f("Colliders", Colliders);
        f("Layer", Layer);
        f("ColliderLayer", ColliderLayer);
    }

protected:
    void Awake() override;
};

}  // namespace Tarvik
