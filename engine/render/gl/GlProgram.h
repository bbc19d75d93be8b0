#pragma once
// A linked GLSL program with its uniform locations looked up once each.

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>

namespace Engine::Detail {

// Whether GL objects can still be deleted: they live in the window's context and went with it.
bool ContextLive();

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's log in `error`.
    bool Build(const std::string& defines, const char* vertex, const char* fragment, bool common,
               std::string& error);
    GLuint Id() const { return id_; }
    GLint Location(const char* name);
    // Binds a sampler uniform to a texture unit (once, at build time).
    void SetSampler(const char* name, int unit);

    std::int64_t frameStamp = -1;  // the camera pass whose frame uniforms it holds

private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace Engine::Detail
