#pragma once
// Drawing one mesh many times without a scene object per copy (grass, woods). Game code queues draws during
// the frame; the renderer draws them for every camera at the frame's draw point. The next frame starts with
// an empty queue, so a component that wants its copies seen queues them again each frame.
//
//   Instanced::DrawMesh          a mesh part with an ordinary material at up to MaxMatrices poses given as
//                                matrices, one property block laid over the material
//   Instanced::DrawMeshIndirect  a mesh part with an InstancedMaterial, its copies' placement read from a
//                                GPU buffer that the material binds, the draw's counts from an argument
//                                buffer
//
// Instanced shaders, found by name:
//   "Hidden/Sh_InderectGrass"  alpha-cut grass: "_MainTex" (alpha below one half is cut), tint "_Color",
//                              sway "_WindSpeed" and "_WindAmount"; per copy, from the buffer
//                              "positionBuffer", four floats: the world position of the mesh's origin and a
//                              uniform size. The mesh's height above its origin is what sways. Copies
//                              shrink away towards "_FadeDistance" m from the camera (default 140).

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Camera;

// A block of GPU memory of `count` elements of `stride` bytes. The renderer uploads it on first use and
// again after each SetData; Release frees it, after which it holds nothing and draws that use it are skipped.
class GpuBuffer {
public:
    enum class Use { Structured, IndirectArguments };
    // Arguments of one indexed indirect draw: index count, instance count, first index, base vertex, 0.
    static constexpr int IndirectArgumentsSize = 5 * sizeof(std::uint32_t);

    GpuBuffer(int count, int stride, Use use = Use::Structured);
    ~GpuBuffer();
    GpuBuffer(const GpuBuffer&) = delete;
    GpuBuffer& operator=(const GpuBuffer&) = delete;

    int Count() const { return count_; }
    int Stride() const { return stride_; }
    Use Usage() const { return use_; }
    bool IsValid() const { return !released_; }

    // Writes from the first element on; more than the buffer holds is a caller error: logged, the rest left
    // out.
    void SetData(std::span<const float> values);
    void SetData(std::span<const std::uint32_t> values);
    const std::vector<std::byte>& Data() const { return data_; }
    void Release();

    std::uint64_t ResourceId() const { return resourceId_; }
    std::uint64_t Version() const { return version_; }

private:
    void Write(const void* bytes, size_t size);
    int count_;
    int stride_;
    Use use_;
    bool released_ = false;
    std::vector<std::byte> data_;
    std::uint64_t resourceId_;
    std::uint64_t version_ = 1;
};

enum class InstancedShader { Grass };

// A material of an instanced shader: its properties (as an ordinary material's), the GPU buffers it reads
// and the queue it draws in (below 2500 with the opaque parts, from there on after the sky, from 3000 on
// with the see-through ones).
class InstancedMaterial {
public:
    // The shader of a name; false for a name that is not one.
    static bool FindShader(std::string_view name, InstancedShader& shader);
    explicit InstancedMaterial(InstancedShader shader = InstancedShader::Grass) : shader_(shader) {}

    InstancedShader Shader() const { return shader_; }
    int RenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    void SetColor(std::string_view name, Color value) { properties_.SetColor(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
        properties_.SetTexture(name, std::move(t));
    }
    void SetBuffer(std::string_view name, std::shared_ptr<GpuBuffer> buffer);
    std::shared_ptr<GpuBuffer> GetBuffer(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    const MaterialProperties& Properties() const { return properties_; }

private:
    InstancedShader shader_;
    int renderQueue_ = 2000;
    MaterialProperties properties_;
    std::map<int, std::shared_ptr<GpuBuffer>> buffers_;
};

// One queued draw.
struct InstancedDraw {
    std::shared_ptr<Mesh> mesh;
    int subMesh = 0;
    // DrawMesh
    std::shared_ptr<Material> material;
    std::vector<Matrix4x4> matrices;
    MaterialProperties block;
    // DrawMeshIndirect
    std::shared_ptr<InstancedMaterial> instancedMaterial;
    Engine::Bounds bounds;  // the world box its copies stay in; drawn only where a camera sees it
    std::shared_ptr<GpuBuffer> arguments;
    int argumentsOffset = 0;  // bytes

    ShadowCastingMode shadows = ShadowCastingMode::Off;
    bool receiveShadows = false;
    int layer = 0;
    Camera* camera = nullptr;  // none: every camera whose culling mask holds the layer
    bool Indirect() const { return instancedMaterial != nullptr; }
};

class Instanced {
public:
    static constexpr int MaxMatrices = 1023;

    // The first `count` matrices (at most MaxMatrices; more is a caller error: logged, the rest left out).
    // Nothing is queued for a count of 0, a missing mesh or material, or a part the mesh lacks. Copies do
    // not cast shadows in this renderer whatever `shadows` says.
    static void DrawMesh(const std::shared_ptr<Mesh>& mesh, int subMesh,
                         const std::shared_ptr<Material>& material, std::span<const Matrix4x4> matrices,
                         int count, const MaterialPropertyBlock* block = nullptr,
                         ShadowCastingMode shadows = ShadowCastingMode::Off, bool receiveShadows = false,
                         int layer = 0, Camera* camera = nullptr);
    static void DrawMeshIndirect(const std::shared_ptr<Mesh>& mesh, int subMesh,
                                 const std::shared_ptr<InstancedMaterial>& material,
                                 const Engine::Bounds& bounds, const std::shared_ptr<GpuBuffer>& arguments,
                                 int argumentsOffset = 0, ShadowCastingMode shadows = ShadowCastingMode::Off,
                                 bool receiveShadows = false, int layer = 0, Camera* camera = nullptr);

    // The draws queued in this frame, in the order they were queued.
    static const std::vector<InstancedDraw>& Queued();
    // Forgets this frame's draws (tests).
    static void ClearQueue();
};

}  // namespace Engine
