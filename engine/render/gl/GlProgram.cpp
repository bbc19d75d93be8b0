/*
 * Turns GLSL source text into a linked program and caches its uniform locations by name. Build
 * compiles the two stages, links them and hands back the driver's log on failure; Location and
 * SetSampler work on the program it leaves in id_, so they come after a successful Build. The
 * program is deleted with the object, but only while the window is open.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/platform/Window.h"
#include "engine/render/gl/GlShaderSources.h"

#include <vector>

namespace Engine::Detail {
namespace {

// Returns 0 on failure, with the stage named in front of the log; the failed shader is already
// deleted then.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so an empty log still reads as an empty string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool ContextLive() {
    return Window::IsOpen();
}

GlProgram::~GlProgram() {
    if (id_ != 0 && ContextLive())
        glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& defines, const char* vertex, const char* fragment, bool common,
                      std::string& error) {
    // GLSL wants the version line first, so the defines follow it. Both stages get this header;
    // the common source goes into the fragment stage alone.
    const std::string header = "#version 310 es\nprecision highp float;\nprecision highp int;\n" + defines;
    const std::string shared = common ? GlSources::kCommon : "";
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
    if (vs == 0)
        return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + shared + fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deleting an attached shader only flags it; GL frees it together with the program, also when
    // linking fails below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Location(const char* name) {
    // A name the program doesn't use is cached too, as -1, which glUniform calls ignore.
    auto it = locations_.find(name);
    if (it == locations_.end())
        it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

void GlProgram::SetSampler(const char* name, int unit) {
    // glUniform1i writes to the current program, so this one is made current and stays so
    // afterwards.
    glUseProgram(id_);
    glUniform1i(Location(name), unit);
}

}  // namespace Engine::Detail
