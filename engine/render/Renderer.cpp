/*
 * Connects scene objects to the render world: a renderer is in its list while enabled, and in a
 * second list once someone has asked about its visibility. Materials and meshes are shared until a
 * caller asks for its own, when they are cloned once; setting a shared one again ends that
 * ownership. World matrices come from a cache common to all objects.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

// World matrices by object slot, each kept while its object's generation and pose stamp stay: most objects
// never move, and a moving one reuses its parents' matrices.
struct KnownMatrix {
    // Slots are reused, so the generation keeps a new object from receiving the matrix of the one
    // that had its slot before.
    std::uint32_t generation = 0;
    std::uint64_t stamp = 0;
    Matrix4x4 matrix;
};

std::vector<KnownMatrix>& KnownMatrices() {
    static std::vector<KnownMatrix> known;
    return known;
}

}  // namespace

Matrix4x4 LocalToWorldMatrix(const Transform& t) {
    const ObjectId id = t.GetGameObject().Id();
    const std::uint64_t stamp = t.PoseStamp();
    auto& known = KnownMatrices();
    if (id.slot < known.size() && known[id.slot].generation == id.generation && known[id.slot].stamp == stamp)
        return known[id.slot].matrix;
    const Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    // The parent's matrix comes through the same cache, so siblings share the work and the
    // recursion ends at the root or at the first ancestor whose entry still holds.
    const Matrix4x4 world = t.Parent() ? LocalToWorldMatrix(*t.Parent()) * local : local;
    // The size is checked only after the recursion, which may itself have grown the vector.
    if (id.slot >= known.size())
        known.resize(id.slot + 1);
    known[id.slot] = {id.generation, stamp, world};
    return world;
}

// The world holds raw pointers, so a destroyed renderer must be in neither list.
Renderer::~Renderer() {
    Detail::Unlist(Detail::TheRenderWorld().renderers, this);
    Detail::Unlist(Detail::TheRenderWorld().asked, this);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownMaterials_ = false;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.resize(1);
    materials_.front() = std::move(material);
    ownMaterials_ = false;
}

// Empty slots stay empty, and a material used in two slots becomes two separate clones. The clones
// replace the shared entries, so SharedMaterial() returns a clone from then on.
const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    if (!ownMaterials_) {
        for (auto& material : materials_) {
            if (material)
                material = material->Clone();
        }
        ownMaterials_ = true;
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    const auto& own = Materials();
    return own.empty() ? nullptr : own.front();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block = block_;
}

bool Renderer::IsVisible() const {
    auto& world = Detail::TheRenderWorld();
    if (!cull_.asked) {
        // Remembered even while the renderer is disabled; OnEnable() then puts it on the asked
        // list.
        cull_.asked = true;
        if (IsActiveAndEnabled()) {
            // A frame that nobody drew culled only what had been asked about: this one is culled now.
            if (world.frame > 0 && world.askedOnly)
                Detail::CullLate(const_cast<Renderer&>(*this));
            world.asked.push_back(const_cast<Renderer*>(this));
            ++world.askedRevision;
        }
    }
    // Visibility is a frame stamp, so an old result expires by itself when the frame number moves
    // on; before the first frame the answer is always false.
    return world.frame > 0 && cull_.visibleFrame == world.frame;
}

Matrix4x4 Renderer::LocalToWorldMatrix() const {
    return Engine::LocalToWorldMatrix(GetTransform());
}

void Renderer::OnEnable() {
    auto& world = Detail::TheRenderWorld();
    world.renderers.push_back(this);
    if (cull_.asked) {
        world.asked.push_back(this);
        ++world.askedRevision;
    }
}

void Renderer::OnDisable() {
    Detail::Unlist(Detail::TheRenderWorld().renderers, this);
    Detail::Unlist(Detail::TheRenderWorld().asked, this);
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownMesh_ = false;
}

std::shared_ptr<Mesh> MeshFilter::MeshInstance() {
    if (mesh_ && !ownMesh_) {
        mesh_ = mesh_->Clone();
        ownMesh_ = true;
    }
    return mesh_;
}

bool MeshFilter::GetTriangleMesh(std::vector<Vector3>& vertices,
                                 std::vector<std::uint32_t>& triangles) const {
    // On failure both output vectors are left as they were.
    if (!mesh_ || mesh_->Vertices().empty())
        return false;
    vertices = mesh_->Vertices();
    triangles.clear();
    for (int i = 0; i < mesh_->SubMeshCount(); ++i) {
        const auto& list = mesh_->Triangles(i);
        // Submeshes index the same vertex array, so their lists are joined without offsets: 6 and
        // 3 indices give 9.
        triangles.insert(triangles.end(), list.begin(), list.end());
    }
    return true;
}

MeshFilter* MeshRenderer::Filter() const {
    MeshFilter* filter = filter_.Get();
    // The lookup is repeated when the remembered filter is gone or being destroyed, so a
    // replacement is picked up on the next call.
    if (filter == nullptr || filter->IsDestroying()) {
        filter = GetGameObject().GetComponent<MeshFilter>();
        filter_ = filter;
    }
    return filter;
}

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = Filter();
    return filter ? filter->SharedMesh().get() : nullptr;
}

Engine::Bounds MeshRenderer::Bounds() const {
    const Mesh* mesh = DrawnMesh();
    // Without a mesh the bounds still sit at the object's position.
    if (mesh == nullptr)
        return {GetTransform().Position(), {}};
    return mesh->Bounds().Transformed(LocalToWorldMatrix());
}

}  // namespace Engine
