// The colour gradient: blending between keys, the ends, and its scene-file form.
#include "crafting/Color_Gradient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace neon {
namespace {

// Stands in for the scene loader. Fail throws, so a refused key surfaces as the Load_Error the
// last test expects; deferred references are dropped.
struct Throwing_Context : eng::Load_Context {
    void Defer_Reference(std::string, std::function<bool(eng::Engine_Object*)>,
                         std::function<void(eng::Engine_Object*)>) override {}
    [[noreturn]] void Fail(const std::string& message) const override { throw eng::Load_Error(message); }
};

// Blue's alpha of 0.5 differs from red's, so a blend that left alpha out would show up in the
// checks.
const eng::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 0.5f}, kWhite{1, 1, 1, 1};

TEST(Color_Gradient, BlendsBetweenTheKeysAroundATimeAndHoldsTheEnds) {
    const Color_Gradient g({{0.75f, kBlue}, {0.25f, kRed}});  // given out of order
    // Time 0.5 lies halfway between the keys at 0.25 and 0.75, so each channel is the mean of red
    // and blue: alpha (1 + 0.5) / 2 = 0.75. Times beyond the outer keys hold the nearer key, and
    // NaN takes the first.
    const struct {
        float time;
        eng::Color expected;
    } cases[] = {{0, kRed},      {0.25f, kRed}, {0.5f, {0.5f, 0, 0.5f, 0.75f}},
                 {0.75f, kBlue}, {1, kBlue},    {NAN, kRed}};
    for (const auto& c : cases) {
        const eng::Color got = g.Evaluate(c.time);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6f) << "time " << c.time;
    }
    // A gradient without keys is opaque white; one with a single key has that colour at every
    // time.
    EXPECT_EQ(Color_Gradient().Evaluate(0.3f), kWhite);
    EXPECT_EQ(Color_Gradient({{0.4f, kBlue}}).Evaluate(0.9f), kBlue);
}

TEST(Color_Gradient, ReadsAndWritesItsSceneFormAndRefusesBadKeys) {
    Throwing_Context ctx;
    Color_Gradient g;
    eng::Field_Traits<Color_Gradient>::Read(
        g,
        nlohmann::json::parse(
            R"([{"Time": 1, "Color": [0, 0, 1, 0.5]}, {"Time": 0.25, "Color": [1, 0, 0, 1]}])"),
        ctx);
    // The JSON lists the later key first, yet the result equals a gradient built in ascending
    // order.
    EXPECT_EQ(g, Color_Gradient({{0.25f, kRed}, {1, kBlue}}));
    nlohmann::json written;
    struct : eng::Save_Context {
        std::string Reference_To(const eng::Engine_Object*) const override { return ""; }
    } save;
    eng::Field_Traits<Color_Gradient>::Write(g, written, save);
    Color_Gradient again;
    eng::Field_Traits<Color_Gradient>::Read(again, written, ctx);
    EXPECT_EQ(again, g);

    // In turn: an object instead of an array, a time above 1, a time below 0, no colour, three
    // channels instead of four, an unknown field, and a time given as a string.
    for (const char* bad :
         {R"({"Time": 0})", R"([{"Time": 1.5, "Color": [1, 1, 1, 1]}])",
          R"([{"Time": -0.1, "Color": [1, 1, 1, 1]}])", R"([{"Time": 0.5}])",
          R"([{"Time": 0.5, "Color": [1, 1, 1]}])", R"([{"Time": 0.5, "Color": [1, 1, 1, 1], "X": 1}])",
          R"([{"Time": "0", "Color": [1, 1, 1, 1]}])"}) {
        Color_Gradient out;
        EXPECT_THROW(eng::Field_Traits<Color_Gradient>::Read(out, nlohmann::json::parse(bad), ctx),
                     eng::Load_Error)
            << bad;
    }
}

}  // namespace
}  // namespace neon
