/*
 * Smooths a finished picture in place: Apply copies its colour into a texture, then draws one
 * triangle back over it while sampling that copy. The copy is needed because sampling a texture
 * while drawing into it is undefined. Build comes first; Ensure remakes the copy when the size
 * changes.
 */
#include "engine/render/gl/GlEdgeSmoothing.h"

#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaderSources.h"

namespace Engine::Detail {

GlEdgeSmoothing::~GlEdgeSmoothing() {
    if (!ContextLive())
        return;
    glDeleteTextures(1, &copy_);
    glDeleteFramebuffers(1, &copyFbo_);
}

bool GlEdgeSmoothing::Build(std::string& error) {
    if (!program_.Build("", GlSources::kScreenVertex, GlSources::kEdgeFragment, false, error)) {
        error = "edge shader: " + error;
        return false;
    }
    program_.SetSampler("u_source", 0);
    return true;
}

void GlEdgeSmoothing::Ensure(int width, int height) {
    if (width == width_ && height == height_)
        return;
    glDeleteTextures(1, &copy_);
    glDeleteFramebuffers(1, &copyFbo_);
    MakeTarget(copy_, copyFbo_, GL_RGBA8, GL_COLOR_ATTACHMENT0, width, height, GL_LINEAR);
    width_ = width;
    height_ = height;
}

int GlEdgeSmoothing::Apply(GLuint picture, int width, int height, GLuint emptyVao) {
    Ensure(width, height);
    // The scissor also clips blits, so it goes off before the copy is taken.
    glDisable(GL_SCISSOR_TEST);
    // `picture` is a framebuffer name here, not a texture: the blit reads it and the pass draws
    // into it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glUseProgram(program_.Id());
    glUniform2f(program_.Location("u_texel"), 1.0f / static_cast<float>(width),
                1.0f / static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copy_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes and the depth test are on again afterwards; culling and blending stay off.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    return 1;
}

}  // namespace Engine::Detail
