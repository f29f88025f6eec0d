#pragma once

#include <GL/glew.h>

#include <string_view>

namespace engine {

// A linked GLSL program, deleted with this object. Throws std::runtime_error
// with the driver's log when a shader doesn't compile or the program doesn't link.
class GlProgram {
public:
    // `defines` ("#define NAME\n" lines) go into both shaders after their
    // #version line, for variants of one source.
    GlProgram(const char* vertexSource, const char* fragmentSource, std::string_view defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    // -1 for a name the program doesn't use.
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine
