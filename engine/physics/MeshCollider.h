#pragma once
// A collider from a triangle mesh in the object's space (times its scale).
//
// Static, it is the exact triangle mesh, with its internal edges smoothed so that bodies slide over the
// seams between triangles without catching. A triangle faces where (b - a) × (c - a) points; walls must
// face the cars that hit them. On a rigid body, or with `convex` set, it is the convex hull of the
// vertices: use that for small meshes (car bodies, loose parts). Setting the mesh again rebuilds it (a
// dented body, say). One enabled without a mesh of its own takes the meshes of the MeshSources (mesh filters)
// on its object and below it, so content can give a collider the shape of a model copied in below it.

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider)

public:
    // Three indices per triangle. An index outside the vertices drops the mesh with an error.
    void SetMesh(std::span<const Vector3> vertices, std::span<const std::uint32_t> triangles);
    void ClearMesh();
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Triangles() const { return triangles_; }

    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

    template <class F>
    void Fields(F& f) {
        Collider::Fields(f);
        f("convex", convex_);
    }

protected:
    void OnEnable() override;

private:
    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> triangles_;
    bool convex_ = false;
};

}  // namespace Engine
