#include "backends/gles3/GL_Program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace eng {

namespace {
constexpr const char* kPrelude = "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
}

GL_Program::~GL_Program() {
    if (program_)
        glDeleteProgram(program_);
}

GLuint GL_Program::Compile(GLenum kind, const char* body) {
    GLuint shader = glCreateShader(kind);
    const char* parts[] = {kPrelude, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        problem_ = name_ + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GL_Program::Build(const std::string& name, const char* vertex_body, const char* fragment_body) {
    name_ = name;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex_body);
    if (!vs)
        return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_body);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        problem_ = name + " link: " + log.data();
        glDeleteProgram(program);
        return false;
    }
    if (program_)
        glDeleteProgram(program_);
    program_ = program;
    uniforms_.clear();
    return true;
}

GLint GL_Program::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end())
        return it->second;
    const GLint loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

void GL_Program::Set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace eng
