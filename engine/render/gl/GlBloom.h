#pragma once
// The glow around bright light (a post effect): the picture's bright part at a quarter of its size, blurred
// and added back over it.

#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

namespace Engine::Detail {

class GlBloom {
public:
    GlBloom() = default;
    ~GlBloom();
    GlBloom(const GlBloom&) = delete;
    GlBloom& operator=(const GlBloom&) = delete;

    bool Build(std::string& error);
    // Reads `picture` (width x height) and adds the glow into the framebuffer `target` of the same size.
    // Returns the passes drawn.
    int Apply(GLuint picture, GLuint target, int width, int height, float intensity, GLuint emptyVao);

private:
    void Ensure(int width, int height);
    GlProgram bright_;
    GlProgram blur_;
    GlProgram add_;
    GLuint textures_[2] = {0, 0};
    GLuint framebuffers_[2] = {0, 0};
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine::Detail
