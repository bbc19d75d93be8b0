#pragma once
// Smoothed edges for a picture drawn without multisampling: one pass over a copy of the finished picture.

#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

namespace Engine::Detail {

class GlEdgeSmoothing {
public:
    GlEdgeSmoothing() = default;
    ~GlEdgeSmoothing();
    GlEdgeSmoothing(const GlEdgeSmoothing&) = delete;
    GlEdgeSmoothing& operator=(const GlEdgeSmoothing&) = delete;

    bool Build(std::string& error);
    // Smooths the edges of the picture in framebuffer `picture` (width x height) in place. Returns the
    // passes drawn.
    int Apply(GLuint picture, int width, int height, GLuint emptyVao);

private:
    void Ensure(int width, int height);
    GlProgram program_;
    GLuint copy_ = 0;
    GLuint copyFbo_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine::Detail
