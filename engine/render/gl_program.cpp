#include "engine/render/gl_program.h"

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

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    require(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader doesn't compile: ");
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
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
