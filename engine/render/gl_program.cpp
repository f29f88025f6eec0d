#include "engine/render/gl_program.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Throws with GL's own account of what went wrong when `status` of the
// shader or program `id` is not set, freeing it first.
template <typename GetStatus, typename GetLog, typename Free>
void require(GLuint id, GLenum status, GetStatus getStatus, GetLog getLog, Free free, const char* failure) {
    GLint ok = 0;
    getStatus(id, status, &ok);
    if (ok) return;
    char info[2048] = {};
    getLog(id, sizeof info, nullptr, info);
    free(id);
    throw std::runtime_error(std::string(failure) + info);
}

// The source with `defines` after its first line, the #version line.
GLuint compile(GLenum kind, std::string_view source, std::string_view defines) {
    const size_t split = std::min(source.find('\n') + 1, source.size());
    const std::string text = std::string(source.substr(0, split)) + std::string(defines) + std::string(source.substr(split));
    const char* chars = text.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &chars, nullptr);
    glCompileShader(shader);
    require(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader doesn't compile: ");
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, std::string_view defines) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    require(id_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
            "shader program doesn't link: ");
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace engine
