#pragma once
// What draws an object: materials (one per sub-mesh), a property block laid over them, a shadow mode, and
// whether any camera saw it in the last drawn frame. Visibility comes from culling, which also runs without
// a GPU, so game logic may rely on it headless.

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/MeshSource.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

enum class ShadowCastingMode { Off, On, ShadowsOnly };

// The object's pose in the world as a matrix (scale included), built from its own and its parents' poses.
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

class Renderer : public Component {
public:
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copies, made from the shared materials on first use and kept from then on.
    const std::vector<std::shared_ptr<Material>>& Materials();
    std::shared_ptr<Material> GetMaterial();

    // Copies the block; an empty block removes it.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }

    ShadowCastingMode ShadowCasting() const { return shadowCasting_; }
    void SetShadowCasting(ShadowCastingMode mode) { shadowCasting_ = mode; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

    // Seen by a camera in the last drawn (or culled) frame.
    bool IsVisible() const;

    // World-space bounds of what it draws.
    virtual Engine::Bounds Bounds() const = 0;
    // The mesh drawn with the object's pose; none when there is nothing to draw.
    virtual const Mesh* DrawnMesh() const = 0;
    Matrix4x4 LocalToWorldMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class F>
    void Fields(F& f) {
        f("Materials", materials_);
        f("ShadowCastingMode", shadowCasting_);
        f("ReceiveShadows", receiveShadows_);
    }

    // Bookkeeping of the culling passes.
    struct CullState {
        std::int64_t visibleFrame = -1;   // the last frame a camera saw it
        std::int64_t lodHiddenPass = -1;  // the last camera pass whose detail level left it out
        std::int64_t poseFrame = -1;      // the frame the two below were taken in
        bool asked = false;               // IsVisible was read: culled even in frames nobody draws
        Matrix4x4 localToWorld;
        Engine::Bounds worldBounds;
    };
    CullState& Culling() { return cull_; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownMaterials_ = false;
    MaterialPropertyBlock block_;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    mutable CullState cull_;  // IsVisible marks it asked
};

// Holds the mesh a renderer on the same object draws.
class MeshFilter final : public Component, public MeshSource {
    ENGINE_COMPONENT(MeshFilter)
public:
    bool GetTriangleMesh(std::vector<Vector3>& vertices,
                         std::vector<std::uint32_t>& triangles) const override;

    std::shared_ptr<Mesh> SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // The object's own copy, made from the shared mesh on first use, so that writing its vertices changes
    // this object alone. None when there is no mesh.
    std::shared_ptr<Mesh> MeshInstance();

    template <class F>
    void Fields(F& f) {
        f("Mesh", mesh_);
    }

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownMesh_ = false;
};

class MeshRenderer final : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
public:
    Engine::Bounds Bounds() const override;
    const Mesh* DrawnMesh() const override;

    template <class F>
    void Fields(F& f) {
        Renderer::Fields(f);
    }

private:
    MeshFilter* Filter() const;
    mutable Handle<MeshFilter> filter_;
};

}  // namespace Engine
