/*
 * Turns the path of a moving object into a ribbon mesh. LateUpdate drops faded points, lays a new
 * one after enough travel and marks the mesh stale; with a GPU it builds at once, otherwise
 * DrawnMesh or Bounds builds when asked. Points are in world space but the mesh is in the object's
 * local space, so it fits only the pose it was built with.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Engine {

namespace {

// One material shared by the trails that have none of their own, so changing it changes them all.
const std::shared_ptr<Material>& DefaultTrailMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(ShaderKind::Unlit);
        m->SetTransparent(true);
        m->SetDoubleSided(true);
        return m;
    }();
    return material;
}

}  // namespace

void TrailRenderer::Awake() {
    SetShadowCasting(ShadowCastingMode::Off);
    SetReceiveShadows(false);
    if (!SharedMaterial())
        SetSharedMaterial(DefaultTrailMaterial());
    mesh_ = std::make_shared<Mesh>();
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
}

void TrailRenderer::Clear() {
    points_.clear();
    // Emptied as well, since a mesh already built this frame would otherwise still be handed out
    // by DrawnMesh.
    if (mesh_)
        mesh_->Clear();
}

void TrailRenderer::AddPoint() {
    const Transform& t = GetTransform();
    points_.push_back({t.Position(), t.Up(), Engine::Time::TimeSinceStart()});
}

void TrailRenderer::LateUpdate() {
    const float now = Engine::Time::TimeSinceStart();
    // Runs whether or not the trail is emitting, so a stopped one still fades away. A FadeTime of
    // 0 removes a point at the next update.
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= FadeTime; });
    if (Emitting) {
        const Vector3 here = GetTransform().Position();
        // With a step of zero an object standing still would lay a point every frame.
        const float step = std::max(MinVertexDistance, 0.001f);
        if (points_.empty() || (here - points_.back().position).SqrMagnitude() >= step * step)
            AddPoint();
    }
    // The mesh may have been built earlier this frame, before the points changed.
    builtFrame_ = -1;
    if (Graphics::Backend() != GraphicsBackend::Null)
        BuildMesh();
}

void TrailRenderer::EnsureMesh() const {
    if (builtFrame_ != Time::FrameCount())
        BuildMesh();
}

void TrailRenderer::BuildMesh() const {
    if (!mesh_)
        return;
    // Set before the early return, so that a trail too short to draw also counts as built.
    builtFrame_ = Time::FrameCount();
    const float now = Engine::Time::TimeSinceStart();
    mesh_->Clear();
    if (points_.size() < 2)
        return;
    const Matrix4x4 toLocal = LocalToWorldMatrix().Inverse();
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    float along = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        const Point& p = points_[i];
        const Vector3 ahead = points_[std::min(i + 1, points_.size() - 1)].position;
        const Vector3 behind = points_[i == 0 ? 0 : i - 1].position;
        // The direction runs from the previous point to the next; an end point stands in for its
        // missing neighbour. With up along y and travel along z the side points along x. If travel
        // is parallel to up, the side is zero and the ribbon pinches to a line.
        Vector3 side = Vector3::Cross(p.up, ahead - behind);
        side = side.SqrMagnitude() > 1e-12f ? side.Normalized() * (Width * 0.5f) : Vector3{};
        if (i > 0)
            along += Vector3::Distance(p.position, points_[i - 1].position);
        const float fade = FadeTime > 0 ? std::clamp(1 - (now - p.born) / FadeTime, 0.0f, 1.0f) : 0.0f;
        Color c = StartColor;
        c.a *= fade;
        for (float s : {-1.0f, 1.0f}) {
            vertices.push_back(toLocal.MultiplyPoint3x4(p.position + side * s));
            normals.push_back(toLocal.MultiplyVector(p.up).Normalized());
            // Length is counted in ribbon widths, so a picture keeps its proportions: 1 m along a
            // 0.25 m ribbon gives 4.
            uv.push_back({s < 0 ? 0.0f : 1.0f, along / std::max(Width, 0.01f)});
            colors.push_back(c);
        }
        if (i > 0) {
            const auto b = static_cast<std::uint32_t>(2 * i);
            // Point i owns vertices 2i and 2i + 1. For i = 1 the triangles are 0, 2, 3 and 0, 3,
            // 1.
            for (std::uint32_t k : {b - 2, b, b + 1, b - 2, b + 1, b - 1})
                indices.push_back(k);
        }
    }
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetUV(std::move(uv));
    mesh_->SetColors(std::move(colors));
    mesh_->SetSubMeshCount(1);
    mesh_->SetTriangles(std::move(indices), 0);
    mesh_->RecalculateBounds();
}

const Mesh* TrailRenderer::DrawnMesh() const {
    EnsureMesh();
    return mesh_ && mesh_->VertexCount() > 0 ? mesh_.get() : nullptr;
}

Engine::Bounds TrailRenderer::Bounds() const {
    EnsureMesh();
    if (!mesh_ || mesh_->VertexCount() == 0)
        return {GetTransform().Position(), {}};
    return mesh_->Bounds().Transformed(LocalToWorldMatrix());
}

}  // namespace Engine
