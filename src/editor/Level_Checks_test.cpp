// The level rules: a table of small levels, each breaking one rule or none.
#include "editor/Level_Checks.h"

#include <gtest/gtest.h>

namespace neon {
namespace {

// The play area of the shipped game camera (at (0, 1.5, -10), 60 degrees).
const Play_Area kArea{-2.9f, 2.9f, -1.62f, 5.54f};

Tube_Design Tube(const char* name, float x, float y, float angle, std::vector<float> guide) {
    Tube_Design t;
    t.Name = name;
    t.X = x;
    t.Y = y;
    t.Angle = angle;
    t.Guide = std::move(guide);
    t.Work = t.Guide;
    return t;
}

TEST(Level_Checks, EachRuleFindsItsProblemAndOnlyThat) {
    const Tube_Design hook = Tube("Pipe_1", 0.5f, -1.3f, 0, {0, 0, 0, 0, 0, 30, 30, 30, 30});
    struct Case {
        const char* what;
        Level_Design design;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"a hook that fits", {"", {hook}, "Plug_Blink", ""}, {}},
        {"no tube", {}, {"the level has no tube"}},
        // The hook moved up: its bent tip and its straight tip both pass the bar.
        {"too high",
         {"", {Tube("Pipe_1", 0.5f, 4.3f, 0, {0, 0, 0, 0, 0, 30, 30, 30, 30})}, "", ""},
         {"Pipe_1: the guide leaves the play area at (0.50, 5.80)",
          "Pipe_1: the straight tube leaves the play area at (0.50, 5.80)"}},
        // Bent hard right, the guide leaves at the side while the straight tube fits.
        {"guide off the side",
         {"", {Tube("Pipe_1", 2.0f, 0, 0, {0, -90, 0, 0, 0})}, "", ""},
         {"Pipe_1: the guide leaves the play area at (3.50, 0.75)"}},
        {"base below the tools",
         {"", {Tube("Pipe_1", 0, -2, 0, {0, 30})}, "", ""},
         {"Pipe_1: the guide leaves the play area at (0.00, -2.00)",
          "Pipe_1: the straight tube leaves the play area at (0.00, -2.00)"}},
        // Only the first tube must need bending; a straight second tube is a stroke of the sign.
        {"straight first tube",
         {"", {Tube("Pipe_1", 0, 0, 0, {0, 0, 360}), hook}, "", ""},
         {"Pipe_1: the first tube has no bend"}},
        {"straight second tube", {"", {hook, Tube("Pipe_2", 0, 0, 0, {0, 0})}, "", ""}, {}},
        {"unknown plug", {"", {hook}, "Plug_Disco", ""}, {"the workshop has no plug named \"Plug_Disco\""}},
    };
    const Level_Checks checks(kArea, {"Plug_All_On", "Plug_Blink"});
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const Level_Problem& p : checks.Run(c.design)) got.push_back(p.Message);
        EXPECT_EQ(got, c.messages) << c.what;
    }
}

TEST(Level_Checks, ProblemsArePlacedAtTheJointThatLeaves) {
    const Level_Checks checks(kArea, {});
    Level_Design d;
    d.Tubes = {Tube("Pipe_1", 0, 0, 0, {0, 30}), Tube("Pipe_2", 2.0f, 0, 0, {0, -90, 0, 0, 0})};
    const std::vector<Level_Problem> problems = checks.Run(d);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Tube, 1);
    EXPECT_NEAR(problems[0].At.x, 3.5f, 1e-5f);
    EXPECT_NEAR(problems[0].At.y, 0.75f, 1e-5f);
    // Joints: each bone turns the rest; +angle turns +y towards -x.
    const std::vector<eng::Vec2> joints = Level_Checks::Joints(Tube("t", 1, 1, 90, {0, 90}), false);
    ASSERT_EQ(joints.size(), 3u);
    EXPECT_NEAR(joints[1].x, 0.25f, 1e-5f);
    EXPECT_NEAR(joints[1].y, 1.0f, 1e-5f);
    EXPECT_NEAR(joints[2].x, 0.25f, 1e-5f);
    EXPECT_NEAR(joints[2].y, 0.25f, 1e-5f);
}

}  // namespace
}  // namespace neon
