#pragma once
// A component that holds a triangle mesh (the renderer's mesh filter), so that layers which must not know the
// renderer (physics: a mesh collider without a mesh of its own) can take its shape.

#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace Engine {

class MeshSource {
public:
    virtual ~MeshSource() = default;
    // Fills the vertices (in the object's space) and three indices per triangle of every sub-mesh; false
    // when there is no mesh.
    virtual bool GetTriangleMesh(std::vector<Vector3>& vertices,
                                 std::vector<std::uint32_t>& triangles) const = 0;
};

}  // namespace Engine
