/*
 * Builds a shader program in two stages and caches its uniform locations. Start leaves the shaders
 * and the linking program in the pending fields; Finish either moves the result to program_ or
 * records the logs and drops it. Done asks about that pending work without waiting. Use binds
 * program_, and must come before Set, since GL writes uniforms to the program in use.
 */
#include "backends/gles3/GL_Program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace eng {

namespace {
// GLSL ES wants the version directive on the very first line, so this goes ahead of the body,
// which must not carry its own.
constexpr const char* kPrelude = "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
// KHR_parallel_shader_compile's query: whether a compile or link has finished, without waiting.
constexpr GLenum kCompletion_Status = 0x91B1;
}  // namespace

GL_Program::~GL_Program() {
    Drop_Pending();
    if (program_)
        glDeleteProgram(program_);
}

GLuint GL_Program::Compile(GLenum kind, const char* body) {
    GLuint shader = glCreateShader(kind);
    const char* parts[] = {kPrelude, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

std::string GL_Program::Compile_Problem(GLuint shader, const char* stage) const {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return "";
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return name_ + " " + stage + " shader: " + log.data();
}

void GL_Program::Drop_Pending() {
    if (vertex_)
        glDeleteShader(vertex_);
    if (fragment_)
        glDeleteShader(fragment_);
    if (pending_)
        glDeleteProgram(pending_);
    // Zeroed names make a second call harmless, and a zero pending_ tells Finish and Done that
    // nothing is under way.
    pending_ = vertex_ = fragment_ = 0;
}

// A program built earlier stays in program_ and can still be used until Finish replaces it; work
// started but not finished is discarded.
void GL_Program::Start(const std::string& name, const char* vertex_body, const char* fragment_body) {
    Drop_Pending();
    name_ = name;
    problem_.clear();
    vertex_ = Compile(GL_VERTEX_SHADER, vertex_body);
    fragment_ = Compile(GL_FRAGMENT_SHADER, fragment_body);
    pending_ = glCreateProgram();
    glAttachShader(pending_, vertex_);
    glAttachShader(pending_, fragment_);
    // Linking shaders that failed to compile fails too; the logs are read in Finish.
    glLinkProgram(pending_);
}

bool GL_Program::Done() const {
    // Without background compiling the completion query is not known to the driver, so it must not
    // be asked.
    if (!pending_ || !background_compile_)
        return true;
    GLint done = GL_FALSE;
    glGetProgramiv(pending_, kCompletion_Status, &done);
    return done != GL_FALSE;
}

bool GL_Program::Finish() {
    // Nothing is pending after an earlier Finish, so this repeats the outcome and keeps the first
    // error text.
    if (!pending_) {
        if (!program_ && problem_.empty())
            problem_ = (name_.empty() ? std::string("a program") : name_) + " was never built";
        return program_ != 0;
    }
    GLint ok = 0;
    glGetProgramiv(pending_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The compile logs say more than the link's, which only repeats that a stage failed.
        problem_ = Compile_Problem(vertex_, "vertex");
        if (problem_.empty())
            problem_ = Compile_Problem(fragment_, "fragment");
        if (problem_.empty()) {
            GLint length = 0;
            glGetProgramiv(pending_, GL_INFO_LOG_LENGTH, &length);
            std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
            glGetProgramInfoLog(pending_, length, nullptr, log.data());
            problem_ = name_ + " link: " + log.data();
        }
        // The logs live in these GL objects, so they are dropped only once problem_ has been
        // filled.
        Drop_Pending();
        return false;
    }
    // The linked program keeps what it needs; the shaders can go.
    glDetachShader(pending_, vertex_);
    glDetachShader(pending_, fragment_);
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    if (program_)
        glDeleteProgram(program_);
    program_ = pending_;
    pending_ = vertex_ = fragment_ = 0;
    // Locations belong to one linked program; those cached from the one just replaced could point
    // at other uniforms.
    uniforms_.clear();
    return true;
}

bool GL_Program::Finish_All(std::initializer_list<GL_Program*> programs, std::string& problem) {
    bool ok = true;
    for (GL_Program* program : programs)
        if (!program->Finish()) {
            ok = false;
            problem += (problem.empty() ? "" : "; ") + program->Problem();
        }
    return ok;
}

bool GL_Program::Build(const std::string& name, const char* vertex_body, const char* fragment_body) {
    Start(name, vertex_body, fragment_body);
    return Finish();
}

GLint GL_Program::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end())
        return it->second;
    const GLint loc = glGetUniformLocation(program_, name);
    // A location of -1 is cached as well, so a missing uniform costs one driver query, not one per
    // call.
    uniforms_.emplace(name, loc);
    return loc;
}

void GL_Program::Set(const char* name, const Mat4& m) {
    // No transpose is needed, as glm stores matrices by column, the order GL reads.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace eng
