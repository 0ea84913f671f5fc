#include "backends/gles3/GL_Program.h"

#include <string>

#include "backends/gles3/Shader_Sources.h"
#include "backends/sdl2/Desktop_Test_Fixture.h"

namespace eng::testing {
namespace {

using GL_Program_Test = Desktop_Test;

constexpr const char* kFlat_Fragment = R"(
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";
constexpr const char* kBroken = "void main() { this is not glsl; }\n";
// Compiles on its own, but reads a varying the vertex stage never writes: only the link fails.
constexpr const char* kUnmatched_Fragment = R"(
in vec4 v_nowhere;
layout(location = 0) out vec4 o_color;
void main() { o_color = v_nowhere; }
)";
constexpr const char* kWrites_Nothing_Vertex = R"(
layout(location = 0) in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
)";

TEST_F(GL_Program_Test, Programs_Started_Together_Each_Finish_With_Their_Own_Result) {
    Get_Engine();  // the window's GL context
    struct Case {
        const char* Name;
        const char* Vertex;
        const char* Fragment;
        const char* Problem;  // what Problem() names; null when the program builds
    } const cases[] = {
        {"good", shaders::kFullscreen_Vertex, kFlat_Fragment, nullptr},
        {"bad fragment", shaders::kFullscreen_Vertex, kBroken, "bad fragment fragment shader: "},
        {"bad vertex", kBroken, kFlat_Fragment, "bad vertex vertex shader: "},
        {"unmatched", kWrites_Nothing_Vertex, kUnmatched_Fragment, "unmatched link: "},
        {"also good", shaders::kMesh_Vertex, shaders::kMesh_Fragment, nullptr},
    };
    GL_Program programs[std::size(cases)];
    // Every one is handed over before any is asked about, as the renderer does.
    for (size_t i = 0; i < std::size(cases); ++i) {
        programs[i].Start(cases[i].Name, cases[i].Vertex, cases[i].Fragment);
        EXPECT_TRUE(programs[i].Started());
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_TRUE(programs[i].Done());  // this context compiles as it is asked
        const bool built = programs[i].Finish();
        EXPECT_EQ(built, cases[i].Problem == nullptr) << programs[i].Problem();
        if (cases[i].Problem)
            EXPECT_EQ(programs[i].Problem().rfind(cases[i].Problem, 0), 0u) << programs[i].Problem();
        else
            EXPECT_EQ(programs[i].Problem(), "");
        // Finishing again changes nothing.
        EXPECT_EQ(programs[i].Finish(), built);
    }
    // A built program is usable: no GL error from using it and setting a uniform it lacks.
    programs[0].Use();
    programs[0].Set("u_missing", 1.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glUseProgram(0);
}

TEST_F(GL_Program_Test, Finish_All_Reports_Every_Failure_And_A_Program_Never_Started) {
    Get_Engine();
    GL_Program good, bad, never;
    good.Start("good", shaders::kFullscreen_Vertex, kFlat_Fragment);
    bad.Start("bad", shaders::kFullscreen_Vertex, kBroken);
    std::string problem;
    EXPECT_FALSE(GL_Program::Finish_All({&good, &bad, &never}, problem));
    EXPECT_NE(problem.find("bad fragment shader: "), std::string::npos) << problem;
    EXPECT_NE(problem.find("was never built"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("good"), std::string::npos) << problem;

    std::string none;
    EXPECT_TRUE(GL_Program::Finish_All({&good}, none));
    EXPECT_EQ(none, "");
    // A failed program started again with sound sources builds.
    bad.Start("bad", shaders::kFullscreen_Vertex, kFlat_Fragment);
    EXPECT_TRUE(bad.Finish()) << bad.Problem();
}

}  // namespace
}  // namespace eng::testing
