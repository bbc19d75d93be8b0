#pragma once
// Triangle meshes: vertex arrays that stay readable and writable at run time (a dented car writes its
// vertices back), index lists per sub-mesh (one material each) and bounds in the mesh's own space.
// Changing an array marks the mesh for upload; bounds follow only RecalculateBounds, as callers that move
// vertices decide when they matter.

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class Mesh final : public Asset {
public:
    static constexpr std::string_view StaticTypeName = "Mesh";
    std::string_view AssetTypeName() const override { return StaticTypeName; }

    Mesh();
    ~Mesh() override;
    // A copy of every array and the bounds, with its own identity (a per-object instance).
    std::shared_ptr<Mesh> Clone() const;

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& Normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    // Texture coordinates: v = 0 is the bottom row of a picture.
    const std::vector<Vector2>& UV() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    // A second set, used by the decal layers of the car paint; the first set stands in when empty.
    const std::vector<Vector2>& UV2() const { return uv2_; }
    void SetUV2(std::vector<Vector2> uv);
    const std::vector<Color>& Colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

    // Sub-meshes: index lists into the vertex arrays, three per triangle, clockwise seen from the front.
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    const std::vector<std::uint32_t>& Triangles(int subMesh) const;
    // Indices past the vertex count are refused with an error (the sub-mesh keeps its list).
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh);
    int TriangleCount() const;

    Engine::Bounds Bounds() const { return bounds_; }
    void SetBounds(const Engine::Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    // Smooth normals from the triangles, weighted by area.
    void RecalculateNormals();
    // Removes every array and sub-mesh.
    void Clear();

    bool IsReadable() const { return readable_; }
    void SetReadable(bool readable) { readable_ = readable; }

    // For back ends: identity and the count of changes.
    std::uint64_t ResourceId() const { return resourceId_; }
    std::uint64_t Version() const { return version_; }

private:
    void Changed() { ++version_; }
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Engine::Bounds bounds_;
    bool readable_ = true;
    std::uint64_t resourceId_;
    std::uint64_t version_ = 1;
};

// Simple shapes for tools and tests, centred on the origin.
namespace Meshes {
std::shared_ptr<Mesh> Box(Vector3 size);
std::shared_ptr<Mesh> Plane(float width, float depth, int segments = 1);  // facing up
std::shared_ptr<Mesh> Sphere(float radius, int rings = 16, int segments = 24);
}  // namespace Meshes

}  // namespace Engine
