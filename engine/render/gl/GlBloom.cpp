/*
 * Draws the glow in four passes, each a single triangle over the viewport. The bright part of the
 * picture goes into textures_[0], one blur pass carries it into textures_[1], a second back into
 * textures_[0], and the last adds that to the target. Build has to succeed before Apply, which
 * calls Ensure itself to keep the two small targets at the right size.
 */
#include "engine/render/gl/GlBloom.h"

#include "engine/render/gl/GlShaderSources.h"

#include <algorithm>

namespace Engine::Detail {

GlBloom::~GlBloom() {
    if (!ContextLive())
        return;
    glDeleteTextures(2, textures_);
    glDeleteFramebuffers(2, framebuffers_);
}

bool GlBloom::Build(std::string& error) {
    if (!bright_.Build("", GlSources::kScreenVertex, GlSources::kBrightFragment, false, error) ||
        !blur_.Build("", GlSources::kScreenVertex, GlSources::kBlurFragment, false, error) ||
        !add_.Build("", GlSources::kScreenVertex, GlSources::kAddFragment, false, error)) {
        error = "glow shader: " + error;
        return false;
    }
    // All three programs read unit 0, the one Apply makes active before it binds a texture.
    for (GlProgram* p : {&bright_, &blur_, &add_})
        p->SetSampler("u_source", 0);
    return true;
}

void GlBloom::Ensure(int width, int height) {
    // The stored size starts at 0 x 0 and Apply asks for at least 1 x 1, so the first call creates
    // the targets.
    if (width == width_ && height == height_)
        return;
    glDeleteTextures(2, textures_);
    glDeleteFramebuffers(2, framebuffers_);
    glGenTextures(2, textures_);
    glGenFramebuffers(2, framebuffers_);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        // This storage is immutable, so a new size needs new textures; deleting the initial zero
        // names does nothing.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i], 0);
    }
    width_ = width;
    height_ = height;
}

int GlBloom::Apply(GLuint picture, GLuint target, int width, int height, float intensity, GLuint emptyVao) {
    // A 1280 x 720 picture gives 320 x 180; a side under 4 pixels would divide to 0, which texture
    // storage refuses.
    const int w = std::max(width / 4, 1), h = std::max(height / 4, 1);
    Ensure(w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, w, h);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
    glUseProgram(bright_.Id());
    // The texel is one of the full-size picture being read, not of the small target being drawn.
    glUniform2f(bright_.Location("u_texel"), 1.0f / static_cast<float>(width),
                1.0f / static_cast<float>(height));
    glUniform1f(bright_.Location("u_threshold"), 0.8f);
    glBindTexture(GL_TEXTURE_2D, picture);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glUseProgram(blur_.Id());
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 reads texture 0 and writes 1, pass 1 the reverse: no pass samples the texture it
        // draws into, and the result ends in texture 0 for the add.
        const int from = pass == 0 ? 0 : 1;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[1 - from]);
        glUniform2f(blur_.Location("u_step"), pass == 0 ? 1.0f / static_cast<float>(w) : 0.0f,
                    pass == 0 ? 0.0f : 1.0f / static_cast<float>(h));
        glBindTexture(GL_TEXTURE_2D, textures_[from]);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glUseProgram(add_.Id());
    glUniform1f(add_.Location("u_intensity"), intensity);
    glBindTexture(GL_TEXTURE_2D, textures_[0]);
    glEnable(GL_BLEND);
    // Source plus target, so black glow leaves the picture unchanged.
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return 4;
}

}  // namespace Engine::Detail
