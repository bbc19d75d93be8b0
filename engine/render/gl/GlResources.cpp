/*
 * Keeps the GL copies of meshes, textures, render textures and buffers, each made when first asked
 * for and found again by resource id. A lookup compares the stored version with the object's own
 * and uploads again when they differ, so callers ask at each use instead of holding on to the
 * result. Collect deletes the copies of resources reported as released, and Clear deletes the
 * rest. The GL calls need a current context, which is why the destructor skips Clear once the
 * window is gone.
 */
#include "engine/render/gl/GlResources.h"

#include "engine/platform/Log.h"
#include "engine/render/Instancing.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Resources.h"
#include "engine/render/gl/GlProgram.h"

#include <algorithm>
#include <cstring>

namespace Engine::Detail {
namespace {

// One interleaved vertex as it lies in the GL buffer. BindMeshVertexLayout takes its offsets and
// stride from here, so a field added or retyped needs its attribute changed there too.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float uv2[2];
    std::uint8_t color[4];
};
// Ten floats make 40 bytes and the colour adds 4; any padding would upload unused bytes with every
// vertex.
static_assert(sizeof(Vertex) == 44);

// Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps
// values above 1 from wrapping round in the byte.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// GL ignores the name 0 when deleting, so a mesh that was never uploaded can pass through; the
// reset marks it as not uploaded again.
void Free(GlMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    m = {};
}

void Free(GlRenderTarget& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

}  // namespace

GlResources::~GlResources() {
    if (ContextLive())
        Clear();
}

// Returns null for a mesh without vertices, before an entry is made for it. Otherwise the pointer
// leads into the cache and holds until Collect or Clear removes the entry.
const GlMesh* GlResources::MeshOf(const Mesh& mesh) {
    if (mesh.VertexCount() == 0)
        return nullptr;
    GlMesh& m = meshes_[mesh.ResourceId()];
    // A vao of 0 means the entry was just created by the lookup above.
    if (m.vao != 0 && m.version == mesh.Version())
        return &m;
    const size_t n = static_cast<size_t>(mesh.VertexCount());
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uv = mesh.UV();
    // Optional streams count only when they have one value per vertex. Otherwise the second UV set
    // falls back to the first, the first to zero, normals to up and colours to white.
    const auto& uv2 = mesh.UV2().size() == n ? mesh.UV2() : uv;
    const auto& colors = mesh.Colors();
    std::vector<Vertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        const Vector3 p = positions[i];
        const Vector3 nn = normals.size() == n ? normals[i] : Vector3::Up();
        const Vector2 t = uv.size() == n ? uv[i] : Vector2{};
        const Vector2 t2 = uv2.size() == n ? uv2[i] : t;
        const Color c = colors.size() == n ? colors[i] : Color::White();
        v = {{p.x, p.y, p.z},
             {nn.x, nn.y, nn.z},
             {t.x, t.y},
             {t2.x, t2.y},
             {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
    }
    std::vector<std::uint32_t> indices;
    m.subMeshes.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& list = mesh.Triangles(s);
        // Each submesh is stored as start and count in the shared index buffer, counted in indices
        // and not bytes. Lists of 6 and 3 indices become {0, 6} and {6, 3}.
        m.subMeshes.push_back({static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(list.size())});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    if (m.vao == 0) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glBindVertexArray(m.vao);
        // Leaves the vertex buffer bound to GL_ARRAY_BUFFER, which the upload below relies on.
        BindMeshVertexLayout(m);
        // Seven more attributes advance once per instance instead of once per vertex. Their
        // pointers aren't set here, so they must be before an instanced draw reads them.
        for (GLuint i = 0; i < 7; ++i) {
            glEnableVertexAttribArray(kInstanceLocation + i);
            glVertexAttribDivisor(kInstanceLocation + i, 1);
        }
    } else {
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // the vertex buffer has to be bound again.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding doesn't end up in this mesh's vertex array.
    glBindVertexArray(0);
    m.version = mesh.Version();
    return &m;
}

// Returns the GL name without promising that it is bound: a cache hit binds nothing, while an
// upload leaves the texture on the active unit. The dropped levels and anisotropy are part of the
// check, so a change in either uploads again under the same name.
GLuint GlResources::TextureOf(const Texture2D& texture, int droppedLevels, bool anisotropic) {
    GlTexture& t = textures_[texture.ResourceId()];
    if (t.id != 0 && t.version == texture.Version() && t.droppedLevels == droppedLevels &&
        t.anisotropic == anisotropic)
        return t.id;
    if (t.id == 0)
        glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (texture.Width() == 0 || texture.Height() == 0) {
        // An empty texture becomes a single transparent pixel, so there is still something
        // complete to sample.
        const std::uint8_t clear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    } else {
        // Colour textures are stored as sRGB, so the hardware converts them to linear when
        // sampling; linear ones, holding data, are read as they are.
        const GLint format = texture.Linear() ? GL_RGBA8 : GL_SRGB8_ALPHA8;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (texture.MipMaps()) {
            const auto chain = texture.MipChain();
            // Dropped levels are never uploaded; the smallest level always stays.
            const size_t first = std::min(static_cast<size_t>(std::max(droppedLevels, 0)), chain.size() - 1);
            // The first level kept becomes GL level 0. With 5 levels and 2 dropped, levels 2, 3
            // and 4 go up as 0, 1 and 2 and the maximum level is 5 - 1 - 2 = 2; with 9 dropped
            // only level 4 remains.
            for (size_t level = first; level < chain.size(); ++level) {
                const auto& image = chain[level];
                glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level - first), format, image.width,
                             image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                            static_cast<GLint>(chain.size() - 1 - first));
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, format, texture.Width(), texture.Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.PixelsForUpload().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        }
    }
    // A mipmap filter on a texture without its levels would make it incomplete, so those are
    // picked only with mipmaps on. Magnification never uses mipmaps, hence Trilinear and Bilinear
    // differ in the minifying filter alone.
    const bool mips = texture.MipMaps();
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    switch (texture.FilterMode()) {
        case FilterMode::Point:
            minFilter = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
            magFilter = GL_NEAREST;
            break;
        case FilterMode::Bilinear:
            minFilter = mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
            break;
        case FilterMode::Trilinear:
            minFilter = mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
            break;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    const GLint wrap = texture.WrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Setting 1 explicitly turns the filtering off again on a texture that had it before.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropic ? 8.0f : 1.0f);
    // The rasteriser keeps its own copy; ours goes when it can be decoded again.
    texture.ReleaseUploadedPixels();
    t.version = texture.Version();
    t.droppedLevels = droppedLevels;
    t.anisotropic = anisotropic;
    return t.id;
}

// Returns null for a size of zero or less. Each side is limited to maxSize on its own, so the size
// to draw with is the one in the returned target, not the texture's.
const GlRenderTarget* GlResources::TargetOf(const RenderTexture& texture, int maxSize) {
    if (texture.Width() <= 0 || texture.Height() <= 0)
        return nullptr;
    GlRenderTarget& t = targets_[texture.ResourceId()];
    if (t.fbo != 0 && t.version == texture.Version())
        return &t;
    // glTexStorage2D fixes a texture's size for good, so a changed render texture gets new GL
    // objects, and its old names and contents are gone.
    Free(t);
    // Made in the middle of drawing: the caller's framebuffer and scissor stay as they were.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    t.width = std::min(texture.Width(), maxSize);
    t.height = std::min(texture.Height(), maxSize);
    t.version = texture.Version();
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, t.width, t.height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // A depth of 16 gives a 16-bit buffer, any other positive value 24 bits, and 0 none at all. It
    // is a renderbuffer, so shaders can't sample it.
    if (texture.Depth() > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              texture.Depth() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, t.width,
                              t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Graphics: render texture {0} ({1}x{2}) is incomplete", texture.Name(), t.width, t.height);
    // Shown before anything was drawn into it, it is empty rather than undefined.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return &t;
}

// Makes a texture with a single level and a framebuffer around it; `attachment` decides whether it
// serves as colour or depth. The names passed in are overwritten, so the caller deletes old ones
// first. The new framebuffer stays bound on return, unlike in TargetOf.
void MakeTarget(GLuint& texture, GLuint& fbo, GLenum format, GLenum attachment, int width, int height,
                GLint filter) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
}

// Records attributes 0 to 4 in the vertex array bound by the caller. Each glVertexAttribPointer
// call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex buffer must be
// bound first.
void BindMeshVertexLayout(const GlMesh& m) {
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv2)));
    glEnableVertexAttribArray(4);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// Returns 0 when there is nothing to upload, so callers have to handle that before binding. A
// changed version refills the same GL buffer, whose name therefore stays the same.
GLuint GlResources::BufferOf(const GpuBuffer& buffer) {
    if (!buffer.IsValid() || buffer.Data().empty())
        return 0;
    GlBuffer& b = buffers_[buffer.ResourceId()];
    if (b.id != 0 && b.version == buffer.Version())
        return b.id;
    if (b.id == 0)
        glGenBuffers(1, &b.id);
    // Uploaded through the copy target, which no vertex array remembers.
    glBindBuffer(GL_COPY_WRITE_BUFFER, b.id);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(buffer.Data().size()), buffer.Data().data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    b.version = buffer.Version();
    return b.id;
}

// A released resource that was never uploaded has no entry and is skipped. Kinds other than mesh,
// buffer and render texture are looked up among the textures.
void GlResources::Collect() {
    for (const ReleasedResource& r : TakeReleasedResources()) {
        if (r.kind == ResourceKind::Mesh) {
            if (auto it = meshes_.find(r.id); it != meshes_.end()) {
                Free(it->second);
                meshes_.erase(it);
            }
        } else if (r.kind == ResourceKind::Buffer) {
            if (auto it = buffers_.find(r.id); it != buffers_.end()) {
                glDeleteBuffers(1, &it->second.id);
                buffers_.erase(it);
            }
        } else if (r.kind == ResourceKind::RenderTexture) {
            if (auto it = targets_.find(r.id); it != targets_.end()) {
                Free(it->second);
                targets_.erase(it);
            }
        } else if (auto it = textures_.find(r.id); it != textures_.end()) {
            glDeleteTextures(1, &it->second.id);
            textures_.erase(it);
        }
    }
}

// The maps are emptied after the deletes, so a later lookup starts afresh instead of returning a
// dead name, and a second call does nothing.
void GlResources::Clear() {
    for (auto& [id, b] : buffers_)
        glDeleteBuffers(1, &b.id);
    buffers_.clear();
    for (auto& [id, m] : meshes_)
        Free(m);
    meshes_.clear();
    for (auto& [id, t] : textures_)
        glDeleteTextures(1, &t.id);
    textures_.clear();
    for (auto& [id, t] : targets_)
        Free(t);
    targets_.clear();
}

}  // namespace Engine::Detail
