/*
 * Draws of many copies are recorded here, not carried out: DrawMesh and DrawMeshIndirect check
 * their input and append an entry to a queue that lives for one frame, and the renderer reads it
 * through Queued. DrawMesh carries its matrices along, while DrawMeshIndirect refers to a
 * GpuBuffer for its arguments and to an InstancedMaterial for its shader data. GpuBuffer keeps its
 * bytes in main memory and counts their changes.
 */
#include "engine/render/Instancing.h"

#include "engine/platform/Log.h"
#include "engine/render/detail/Resources.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// The draws of the running frame: a new frame starts with none, and a picture taken again after the frame
// (a screenshot) still shows them.
std::vector<InstancedDraw>& TheQueue() {
    // The queue is emptied on the first access in a new frame, not at the end of the old one.
    // Every use must go through this function, or draws of an earlier frame would be seen.
    static std::vector<InstancedDraw> queue;
    static std::int64_t frame = -1;
    if (frame != Time::FrameCount()) {
        frame = Time::FrameCount();
        queue.clear();
    }
    return queue;
}

bool HasPart(const std::shared_ptr<Mesh>& mesh, int subMesh) {
    return mesh && subMesh >= 0 && subMesh < mesh->SubMeshCount();
}

}  // namespace

// ---- GpuBuffer

GpuBuffer::GpuBuffer(int count, int stride, Use use)
    : count_(std::max(count, 0)),
      stride_(std::max(stride, 0)),
      use_(use),
      resourceId_(Detail::NewResourceId()) {
    // The bytes start as zero. Each factor is widened before multiplying so that a large product
    // does not overflow int; negative counts and strides have already become 0, giving an empty
    // buffer.
    data_.resize(static_cast<size_t>(count_) * static_cast<size_t>(stride_));
}

GpuBuffer::~GpuBuffer() {
    Detail::ReleaseResource(Detail::ResourceKind::Buffer, resourceId_);
}

// Writes from the start of the buffer. Data that is too long is reported and cut, so 80 bytes into
// a buffer of 64 store the first 64; shorter data leaves the rest as it was.
void GpuBuffer::Write(const void* bytes, size_t size) {
    if (released_) {
        Log::Error("A released GPU buffer cannot take data");
        return;
    }
    if (size > data_.size()) {
        Log::Error("{0} bytes do not fit a GPU buffer of {1}", size, data_.size());
        size = data_.size();
    }
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (size > 0)
        std::memcpy(data_.data(), bytes, size);
    // Moves on with each accepted write, even an empty or cut one, so an unchanged number means
    // unchanged bytes.
    ++version_;
}

void GpuBuffer::SetData(std::span<const float> values) {
    Write(values.data(), values.size_bytes());
}

void GpuBuffer::SetData(std::span<const std::uint32_t> values) {
    Write(values.data(), values.size_bytes());
}

void GpuBuffer::Release() {
    // A repeated call ends here, so the version and the resource are touched once.
    if (released_)
        return;
    released_ = true;
    data_.clear();
    // Clearing alone would keep the memory reserved.
    data_.shrink_to_fit();
    ++version_;
    Detail::ReleaseResource(Detail::ResourceKind::Buffer, resourceId_);
}

// ---- InstancedMaterial

bool InstancedMaterial::FindShader(std::string_view name, InstancedShader& shader) {
    // The name has to match exactly. For any other name `shader` is left untouched, so callers
    // must look at the result first.
    if (name == "Hidden/Sh_InderectGrass") {
        shader = InstancedShader::Grass;
        return true;
    }
    return false;
}

void InstancedMaterial::SetBuffer(std::string_view name, std::shared_ptr<GpuBuffer> buffer) {
    // Setting a name again replaces its buffer and drops this material's share in the old one.
    buffers_[Shader::PropertyToID(name)] = std::move(buffer);
}

std::shared_ptr<GpuBuffer> InstancedMaterial::GetBuffer(std::string_view name) const {
    const auto it = buffers_.find(Shader::PropertyToID(name));
    return it == buffers_.end() ? nullptr : it->second;
}

float InstancedMaterial::GetFloat(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    // The material's own value comes first, then the default for that property, so a property
    // never set still answers.
    return properties_.FindFloat(id).value_or(ShaderDefaults::Float(id));
}

Color InstancedMaterial::GetColor(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    return properties_.FindColor(id).value_or(ShaderDefaults::Color(id));
}

std::shared_ptr<Texture2D> InstancedMaterial::GetTexture(std::string_view name) const {
    // Unlike numbers and colours, a texture that was never set has no default to fall back on and
    // comes back null.
    return properties_.FindTexture(Shader::PropertyToID(name)).value_or(nullptr);
}

// ---- Instanced

void Instanced::DrawMesh(const std::shared_ptr<Mesh>& mesh, int subMesh,
                         const std::shared_ptr<Material>& material, std::span<const Matrix4x4> matrices,
                         int count, const MaterialPropertyBlock* block, ShadowCastingMode shadows,
                         bool receiveShadows, int layer, Camera* camera) {
    if (count > MaxMatrices) {
        Log::Error("{0} copies in one instanced draw: {1} drawn", count, MaxMatrices);
        count = MaxMatrices;
    }
    // The limit was applied above; this also keeps the count within the matrices actually given,
    // so a count of 10 with 6 matrices draws 6. It has to come before the copy below, which would
    // otherwise read past the span.
    count = std::min(count, static_cast<int>(matrices.size()));
    if (count <= 0 || !material || !HasPart(mesh, subMesh))
        return;
    InstancedDraw draw;
    draw.mesh = mesh;
    draw.subMesh = subMesh;
    draw.material = material;
    // Copied, because the span only borrows the caller's array, which may be reused or gone by the
    // time the queue is read.
    draw.matrices.assign(matrices.begin(), matrices.begin() + count);
    if (block)
        draw.block = block->Properties();
    draw.shadows = shadows;
    draw.receiveShadows = receiveShadows;
    draw.layer = layer;
    draw.camera = camera;
    TheQueue().push_back(std::move(draw));
}

void Instanced::DrawMeshIndirect(const std::shared_ptr<Mesh>& mesh, int subMesh,
                                 const std::shared_ptr<InstancedMaterial>& material,
                                 const Engine::Bounds& bounds, const std::shared_ptr<GpuBuffer>& arguments,
                                 int argumentsOffset, ShadowCastingMode shadows, bool receiveShadows,
                                 int layer, Camera* camera) {
    if (!material || !arguments || !HasPart(mesh, subMesh))
        return;
    // The order of the tests matters: a negative offset is caught before the cast, which would
    // turn it into a huge number. The whole argument record must fit behind the offset, so an
    // offset at the very end of the buffer is refused.
    if (arguments->Usage() != GpuBuffer::Use::IndirectArguments || argumentsOffset < 0 ||
        static_cast<size_t>(argumentsOffset) + GpuBuffer::IndirectArgumentsSize > arguments->Data().size()) {
        Log::Error("An indirect draw needs {0} bytes of arguments at offset {1} of an argument buffer",
                   GpuBuffer::IndirectArgumentsSize, argumentsOffset);
        return;
    }
    InstancedDraw draw;
    draw.mesh = mesh;
    draw.subMesh = subMesh;
    draw.instancedMaterial = material;
    draw.bounds = bounds;
    // The argument bytes are not read or copied here; the entry only refers to the buffer.
    draw.arguments = arguments;
    draw.argumentsOffset = argumentsOffset;
    draw.shadows = shadows;
    draw.receiveShadows = receiveShadows;
    draw.layer = layer;
    draw.camera = camera;
    TheQueue().push_back(std::move(draw));
}

const std::vector<InstancedDraw>& Instanced::Queued() {
    return TheQueue();
}

void Instanced::ClearQueue() {
    // Drops the draws recorded so far in this frame; later calls in the same frame queue as usual.
    TheQueue().clear();
}

}  // namespace Engine
