#pragma once
// Meshes, textures and render textures on the GPU, by resource id: uploaded (or made) on first use, again
// when their version moved, freed when released.

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <vector>

namespace Engine {
class Mesh;
class Texture2D;
class RenderTexture;
class GpuBuffer;
}  // namespace Engine

namespace Engine::Detail {

// Per-instance data: the model matrix's four columns, then the normal matrix's three (each padded to 4).
inline constexpr GLsizei kInstanceStride = 7 * 4 * sizeof(float);
inline constexpr GLuint kInstanceLocation = 8;

struct GlMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    std::uint64_t version = 0;
    struct Range {
        GLsizei first = 0;  // in indices
        GLsizei count = 0;
    };
    std::vector<Range> subMeshes;
};

struct GlTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int droppedLevels = -1;
    bool anisotropic = false;
};

// A render texture's framebuffer: a colour texture (RGBA8, display values) and an optional depth buffer.
struct GlRenderTarget {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    std::uint64_t version = 0;
};

// Points attributes 0 to 4 of the bound vertex array at a mesh's vertices and binds its indices.
void BindMeshVertexLayout(const GlMesh& mesh);

// Makes a single-level texture of `format`, clamped at its edges, and a framebuffer drawing into it at
// `attachment`; both stay bound.
void MakeTarget(GLuint& texture, GLuint& fbo, GLenum format, GLenum attachment, int width, int height,
                GLint filter);

class GlResources {
public:
    GlResources() = default;
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // None for a mesh without vertices.
    const GlMesh* MeshOf(const Mesh& mesh);
    GLuint TextureOf(const Texture2D& texture, int droppedLevels, bool anisotropic);
    // Made cleared to transparent black; none for an empty texture. Its size is kept within `maxSize`.
    const GlRenderTarget* TargetOf(const RenderTexture& texture, int maxSize);
    // The GPU copy of a buffer, uploaded again after it changed; none for a released or empty one.
    GLuint BufferOf(const GpuBuffer& buffer);
    // Frees what meshes and textures released since the last call.
    void Collect();
    void Clear();

private:
    std::map<std::uint64_t, GlMesh> meshes_;
    std::map<std::uint64_t, GlTexture> textures_;
    std::map<std::uint64_t, GlRenderTarget> targets_;
    struct GlBuffer {
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    std::map<std::uint64_t, GlBuffer> buffers_;
};

}  // namespace Engine::Detail
