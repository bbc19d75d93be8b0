#pragma once
// The grass of indirect instanced draws: its program, and one vertex array per pair of mesh and placement
// buffer (the mesh's vertices, plus one position and size per copy).

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Engine {
struct FrameStats;
struct InstancedDraw;
}  // namespace Engine

namespace Engine::Detail {

class GlGrass {
public:
    GlGrass() = default;
    ~GlGrass();
    GlGrass(const GlGrass&) = delete;
    GlGrass& operator=(const GlGrass&) = delete;

    bool Build(std::string& error);
    GlProgram& Program() { return *program_; }
    // One indirect draw with the grass program, which the caller has made current with this view's frame
    // uniforms. Skipped when a buffer it needs is released or empty.
    void Draw(const InstancedDraw& draw, GlResources& resources, GLuint whiteTexture, FrameStats& stats);
    // Once a frame: forgets the vertex arrays that no draw used for a while (their buffers may be gone).
    void Collect();

private:
    struct Binding {
        GLuint vao = 0;
        GLuint vertices = 0;   // the mesh's buffers it was made with
        GLuint placement = 0;  // and the placement buffer
        std::int64_t used = 0;
    };
    std::int64_t frame_ = 0;
    std::unique_ptr<GlProgram> program_;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Binding> bindings_;  // by mesh and placement buffer
};

}  // namespace Engine::Detail
