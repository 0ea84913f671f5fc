// GL_Program: one linked GLSL ES 3.00 shader program with its uniform locations. Supports: vertex +
// fragment stages, building in two steps (so that many programs compile at once), uniforms looked up
// once by name, compile and link logs as errors. Does not support: program binaries, UBOs.
#pragma once

#include <GLES3/gl3.h>

#include <initializer_list>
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
    // Build in two steps: Start hands the sources to the driver and asks for the link without
    // waiting for either; Finish waits for the result. Asking whether a compile worked makes the
    // caller wait for it (in a browser, for a round trip to the GPU process), so starting every
    // program before finishing any lets the driver work through them together.
    void Start(const std::string& name, const char* vertex_body, const char* fragment_body);
    // False, with Problem(), when the program did not compile or link (or was never started).
    bool Finish();
    bool Started() const { return pending_ || program_; }
    // Whether Finish would return without waiting: always, unless the driver compiles in the
    // background (KHR_parallel_shader_compile) and is still at it.
    bool Done() const;
    // The driver compiles in the background and says when it is done (the context has
    // KHR_parallel_shader_compile switched on); off, Done() is always true.
    static void Set_Background_Compile(bool on) { background_compile_ = on; }
    // Finishes every one of `programs`; false with their problems in `problem` when any failed.
    static bool Finish_All(std::initializer_list<GL_Program*> programs, std::string& problem);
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
    // The compile log of `shader` when it failed, "" when it compiled.
    std::string Compile_Problem(GLuint shader, const char* stage) const;
    void Drop_Pending();

    static inline bool background_compile_ = false;
    GLuint program_ = 0;
    // Started and not finished: the program being linked and its two shaders.
    GLuint pending_ = 0, vertex_ = 0, fragment_ = 0;
    std::string name_;
    std::string problem_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace eng
