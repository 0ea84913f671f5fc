// GL_Program: one linked GLSL ES 3.00 shader program with its uniform locations. Supports: vertex +
// fragment stages, uniforms looked up once by name, compile and link logs as errors. Does not support:
// program binaries, UBOs.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

#include "engine/scene/Transform_Math.h"

namespace eng {

// Sources are the shader bodies; "#version 300 es" and the default precision are prepended, so
// the same text serves WebGL2. Attribute locations are fixed in the sources with layout(location).
class GL_Program {
public:
    GL_Program() = default;
    ~GL_Program();
    GL_Program(const GL_Program&) = delete;
    GL_Program& operator=(const GL_Program&) = delete;

    // Compiles and links; on failure returns false and Problem() holds the driver's log.
    bool Build(const std::string& name, const char* vertex_body, const char* fragment_body);
    const std::string& Problem() const { return problem_; }

    void Use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not have (the GL calls then do nothing).
    GLint Uniform(const char* name);

    void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
    void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
    void Set(const char* name, const Vec2& v) { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, const Vec3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, const Vec4& v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const Mat4& m);

private:
    GLuint Compile(GLenum kind, const char* body);

    GLuint program_ = 0;
    std::string name_;
    std::string problem_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace eng
