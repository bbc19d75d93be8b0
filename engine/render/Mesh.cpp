/*
 * Keeps a mesh's vertex data and index lists, and counts changes so that a renderer can tell when
 * its copy is stale. Setters replace a whole array and raise the version through Changed. Index
 * lists are checked against the vertices present at that moment, so vertices must be set before
 * triangles.
 */
#include "engine/render/Mesh.h"

#include "engine/platform/Log.h"
#include "engine/render/detail/Resources.h"

#include <algorithm>

namespace Engine {

Mesh::Mesh() : resourceId_(Detail::NewResourceId()) {}

Mesh::~Mesh() {
    Detail::ReleaseResource(Detail::ResourceKind::Mesh, resourceId_);
}

// The new mesh gets its own resource id from the constructor and its version starts afresh;
// neither is copied.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>();
    copy->SetName(Name());
    copy->vertices_ = vertices_;
    copy->normals_ = normals_;
    copy->uv_ = uv_;
    copy->uv2_ = uv2_;
    copy->colors_ = colors_;
    copy->subMeshes_ = subMeshes_;
    copy->bounds_ = bounds_;
    copy->readable_ = readable_;
    return copy;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Changed();
}

void Mesh::SetUV2(std::vector<Vector2> uv) {
    uv2_ = std::move(uv);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Changed();
}

// Growing adds empty lists at the end, shrinking drops the last ones, and zero is allowed.
void Mesh::SetSubMeshCount(int count) {
    if (count < 0) {
        Log::Error("Mesh {0}: sub-mesh count {1} is not valid", Name(), count);
        return;
    }
    subMeshes_.resize(static_cast<size_t>(count));
    Changed();
}

const std::vector<std::uint32_t>& Mesh::Triangles(int subMesh) const {
    // A shared empty list lets the function return a reference even for a bad index.
    static const std::vector<std::uint32_t> none;
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Log::Error("Mesh {0}: no sub-mesh {1}", Name(), subMesh);
        return none;
    }
    return subMeshes_[static_cast<size_t>(subMesh)];
}

// The checks all run before anything is altered, so a refused list leaves both the mesh and its
// version as they were. An empty list passes and empties the sub-mesh.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) {
        Log::Error("Mesh {0}: no sub-mesh {1}", Name(), subMesh);
        return;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh {0}: {1} indices do not make whole triangles", Name(), indices.size());
        return;
    }
    const auto outside =
        std::find_if(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= vertices_.size(); });
    if (outside != indices.end()) {
        Log::Error("Mesh {0}: index {1} is past the {2} vertices", Name(), *outside, vertices_.size());
        return;
    }
    // Setting sub-mesh 2 on a mesh that has one creates three, with an empty list in the middle.
    if (subMesh >= SubMeshCount())
        subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    Changed();
}

int Mesh::TriangleCount() const {
    size_t count = 0;
    for (const auto& list : subMeshes_)
        count += list.size() / 3;
    return static_cast<int>(count);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = Engine::Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size());
    for (const auto& list : subMeshes_) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const Vector3 a = vertices_[list[i]], b = vertices_[list[i + 1]], c = vertices_[list[i + 2]];
            // Clockwise from the front in a left-handed frame: (b - a) x (c - a) points out of the front.
            const Vector3 n = Vector3::Cross(b - a, c - a);
            normals[list[i]] += n;
            normals[list[i + 1]] += n;
            normals[list[i + 2]] += n;
        }
    }
    for (Vector3& n : normals)
        n = n.Normalized();
    normals_ = std::move(normals);
    Changed();
}

// Name, resource id and the readable flag survive, and the version goes up rather than back to its
// start.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    subMeshes_.clear();
    bounds_ = {};
    Changed();
}

}  // namespace Engine
