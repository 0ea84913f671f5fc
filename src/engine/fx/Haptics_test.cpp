/*
 * Sends haptic requests with and without a sink and checks that the history, the counts and the
 * forwarded patterns agree.
 */
#include "engine/fx/Haptics.h"

#include <gtest/gtest.h>

#include "engine/fx/Audio_Player.h"
#include "engine/fx/Effects_Fixture.h"

namespace eng {
namespace {

// Keeps the forwarded types in arrival order, so the test can compare order as well as number.
struct Recording_Sink : Haptics_Sink {
    std::vector<Haptic_Type> Played;
    void Play(Haptic_Type type) override { Played.push_back(type); }
};

TEST_F(Effects_Fixture, HapticsRecordsEveryRequestAndForwardsToTheSink) {
    Haptics& haptics = Haptics::Of(engine);
    auto& requester = engine.Create_Object("Heater").Add_Component<Audio_Player>();
    haptics.Play(Haptic_Type::Light_Impact, &requester);  // no sink yet: still recorded
    Recording_Sink sink;
    haptics.Set_Sink(&sink);
    // Moves the engine from frame 0 to frame 1, which tells the first request from the later ones
    // in the history.
    Tick();
    haptics.Play(Haptic_Type::Rigid_Impact);
    haptics.Play(Haptic_Type::Success);
    haptics.Play(Haptic_Type::Failure);
    haptics.Play(Haptic_Type::Light_Impact);

    // Five requests are counted, but the sink sees four, as the first came before it was set.
    EXPECT_EQ(haptics.Count(), 5u);
    EXPECT_EQ(haptics.Count(Haptic_Type::Light_Impact), 2u);
    EXPECT_EQ(haptics.Count(Haptic_Type::Failure), 1u);
    ASSERT_EQ(haptics.History().size(), 5u);
    EXPECT_EQ(haptics.History()[0].Requester, "Heater");
    EXPECT_EQ(haptics.History()[0].Frame, 0u);
    EXPECT_EQ(haptics.History()[1].Frame, 1u);
    EXPECT_EQ(haptics.Last().Type, Haptic_Type::Light_Impact);
    EXPECT_EQ(sink.Played, (std::vector<Haptic_Type>{Haptic_Type::Rigid_Impact, Haptic_Type::Success,
                                                     Haptic_Type::Failure, Haptic_Type::Light_Impact}));
    EXPECT_STREQ(Haptic_Type_Name(Haptic_Type::Rigid_Impact), "Rigid_Impact");
    // The sink is a local and the fixture's engine outlives it, so the pointer must be cleared
    // before the test returns.
    haptics.Set_Sink(nullptr);
}

}  // namespace
}  // namespace eng
