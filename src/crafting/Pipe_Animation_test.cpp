// The sign's light patterns: which tubes each pattern lights at which step, on the real-time clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "crafting/PA_Fill_Random_Animation.h"
#include "crafting/Pipe_Animation_Control.h"
#include "crafting/Tools_Test_Fixture.h"

namespace neon::testing {
namespace {

constexpr int kFrames_Per_Step = 10;  // 0.2 s at 50 frames a second

struct Light_Table_Case {
    const char* Name;
    e_Pipe_Animation Mode;
    int Tubes;
    std::vector<std::string> Rows;  // lit pattern of each step of one cycle
};

class Light_Tables : public Tools_Fixture, public ::testing::WithParamInterface<Light_Table_Case> {};

// Needs Make_Sign to have run, because the tubes are gathered inside Start_Animation. The mode is
// set before that call, which reads it.
Pipe_Animation_Control& Start(Tools_Fixture& f, e_Pipe_Animation mode) {
    auto& animation = f.pipes_root->Add_Component<Pipe_Animation_Control>();
    animation.Animation_Mode = mode;
    animation.Start_Animation();
    return animation;
}

TEST_P(Light_Tables, EachStepLightsItsRowAndTheCycleRepeats) {
    const Light_Table_Case& c = GetParam();
    Make_Sign(c.Tubes);
    Start(*this, c.Mode);
    // Sample the middle of every step for one and a half cycles.
    const size_t steps = c.Rows.size() + c.Rows.size() / 2;
    // Five frames put the clock at 0.1 s, halfway through step 0, and every ten more land mid-step
    // again, so rounding at a step boundary cannot change the sampled row.
    Tick(kFrames_Per_Step / 2);
    // The 12 rows of Blink give 18 samples; samples 12 to 17 wrap to rows 0 to 5 and so check the
    // repeat.
    for (size_t step = 0; step < steps; ++step) {
        EXPECT_EQ(Lit_Pattern(), c.Rows[step % c.Rows.size()]) << c.Name << " step " << step;
        Tick(kFrames_Per_Step);
    }
}

// Shared by the Blink case and the unknown-value case, which holds both to the same rows.
const std::vector<std::string> kBlink_Of_Three = {"000", "111", "111", "000", "111", "111",
                                                  "000", "111", "111", "111", "111", "111"};

INSTANTIATE_TEST_SUITE_P(
    Patterns, Light_Tables,
    ::testing::Values(
        Light_Table_Case{"Blink_Three", e_Pipe_Animation::Blink, 3, kBlink_Of_Three},
        Light_Table_Case{"Blink_One",
                         e_Pipe_Animation::Blink,
                         1,
                         {"0", "1", "1", "0", "1", "1", "0", "1", "1", "1", "1", "1"}},
        // An unknown value plays as Blink.
        Light_Table_Case{"Unknown_Is_Blink", static_cast<e_Pipe_Animation>(9), 3, kBlink_Of_Three},
        Light_Table_Case{"Fill_Blink_One",
                         e_Pipe_Animation::Fill_Blink,
                         1,
                         {"0", "1", "1", "0", "0", "1", "1", "0", "0", "1", "1", "1", "1"}},
        Light_Table_Case{"Fill_Blink_Three",
                         e_Pipe_Animation::Fill_Blink,
                         3,
                         {"000", "100", "110", "111", "111", "000", "000", "111", "111", "000", "000", "111",
                          "111", "111", "111"}},
        Light_Table_Case{"Fill_Two_Ways_Three",
                         e_Pipe_Animation::Fill_Two_Ways,
                         3,
                         {"000", "100", "110", "111", "110", "100", "000", "000", "111", "111", "000", "000",
                          "111", "111", "000", "000", "111", "111"}},
        Light_Table_Case{"Fill_Two_Ways_One",
                         e_Pipe_Animation::Fill_Two_Ways,
                         1,
                         {"0", "1", "0", "0", "1", "1", "0", "0", "1", "1", "0", "0", "1", "1"}}),
    [](const ::testing::TestParamInfo<Light_Table_Case>& info) { return std::string(info.param.Name); });

// The order is random, so the expected rows are built from the order the running pattern holds.
// One cycle is 16 steps: four with a single lit tube, then the 12 rows of the tail.
TEST_F(Tools_Fixture, RandomFillLightsEveryTubeAloneOnceInOneOrderThenBlinks) {
    Make_Sign(4);
    auto& animation = Start(*this, e_Pipe_Animation::Random);
    const auto* random = dynamic_cast<PA_Fill_Random_Animation*>(animation.Pipe_Anim.get());
    ASSERT_NE(random, nullptr);
    std::vector<size_t> order = random->Order;
    ASSERT_EQ(order.size(), 4u);
    // The sorted copy shows that each tube index occurs exactly once, while the unsorted list
    // keeps the play order for the loop below.
    std::vector<size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<size_t>{0, 1, 2, 3}));

    const std::vector<std::string> tail = {"1111", "1111", "0000", "0000", "1111", "1111",
                                           "0000", "0000", "1111", "1111", "1111", "1111"};
    Tick(kFrames_Per_Step / 2);
    for (int cycle = 0; cycle < 2; ++cycle) {  // the second cycle keeps the same order
        for (size_t i = 0; i < 4; ++i) {
            std::string expected = "0000";
            // With the order 2, 0, 3, 1, row 0 expects 0010 and row 1 expects 1000.
            expected[order[i]] = '1';
            EXPECT_EQ(Lit_Pattern(), expected) << "cycle " << cycle << " row " << i;
            Tick(kFrames_Per_Step);
        }
        for (size_t i = 0; i < tail.size(); ++i) {
            EXPECT_EQ(Lit_Pattern(), tail[i]) << "cycle " << cycle << " row " << 4 + i;
            Tick(kFrames_Per_Step);
        }
    }
    // The lit column of a row is the order's entry for that row, so for 2, 0, 1 the first row
    // lights tube 2 alone.
    EXPECT_EQ(PA_Fill_Random_Animation::Build_Table({2, 0, 1})[0], (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(Tools_Fixture, AllOnLightsOnceAndLeavesLaterMaterialsAlone) {
    Make_Sign(2);
    Start(*this, e_Pipe_Animation::All_On);
    Tick();
    EXPECT_EQ(Lit_Pattern(), "11");
    // A pattern that set its materials again on each frame would relight this tube within the 30
    // frames.
    Tube(1).Set_Shared_Material(unlit);
    Tick(30);
    EXPECT_EQ(Lit_Pattern(), "10");
}

TEST_F(Tools_Fixture, HiddenTubeIsLeftOutAndGameTimeScaleDoesNotChangeThePace) {
    Make_Sign(3);
    // Hidden before the start, when the tubes are gathered, so children 0 and 2 become tubes 0 and
    // 1 of the pattern.
    pipes_root->Child(1)->Set_Active(false);
    auto& animation = Start(*this, e_Pipe_Animation::Fill_Blink);
    EXPECT_EQ(animation.Pipe_Anim->Pipes.size(), 2u);
    // At this scale the 15 frames below are only 0.03 s of game time, which would still be the
    // dark first step; on the real clock they are 0.3 s.
    engine.Set_Time_Scale(0.1f);
    Tick(kFrames_Per_Step + kFrames_Per_Step / 2);  // second step on the real clock: tube 0 of two lit
    pipes_root->Child(1)->Set_Active(true);
    // The middle tube is expected to show neither state, because becoming active again does not
    // add it to a pattern already running.
    EXPECT_EQ(Lit_Pattern(), "1-0");
}

TEST_F(Tools_Fixture, StartingAgainRestartsAtTheFirstStep) {
    Make_Sign(2);
    auto& animation = Start(*this, e_Pipe_Animation::Fill_Blink);
    // These 35 frames make 0.7 s, which is step 3, where both tubes are lit.
    Tick(kFrames_Per_Step * 3 + 5);
    EXPECT_EQ(Lit_Pattern(), "11");
    animation.Start_Animation();
    // Counted from the restart this is 0.1 s, so step 0 is due again and the earlier 0.7 s no
    // longer matter.
    Tick(5);
    EXPECT_EQ(Lit_Pattern(), "00");
}

}  // namespace
}  // namespace neon::testing
