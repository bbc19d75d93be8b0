#pragma once
// Collision shapes made from the colliders' parameters. Internal to engine/physics.

#include "engine/math/Vector.h"

#include <LinearMath/btScalar.h>

#include <cstdint>
#include <memory>
#include <vector>

class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace Engine {
class Collider;
}

namespace Engine::Detail {

// The triangles a static mesh shape refers to, with the edge data that smooths its seams.
struct MeshData {
    MeshData();
    ~MeshData();
    std::uint64_t id = 0;  // new for every set of triangles made
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btTriangleInfoMap> edges;
};

// The collider's shape centre in its object's space.
Vector3 ShapeCenter(const Collider& collider);

}  // namespace Engine::Detail
