// The game's sounds on the real main scene: every player wired with a clip whose length the headless
// backend knows, the random pitches, and the sounds and haptics of the level end.
#include "ui/Audio_Control.h"

#include <gtest/gtest.h>

#include "core/Level_Control.h"
#include "engine/fx/Audio_Player.h"
#include "ui/Clip_Synth.h"
#include "ui/Presentation_Fixture.h"

namespace neon {
namespace {

using Sounds = test::Presentation_Fixture;

// The names are the keys passed to Audio_Control::Player, so a renamed player shows up as a failed
// lookup.
const char* const kSounds[] = {"Heater",       "Spray",    "Neon_Light", "Glass_Touch",  "Glass_Explode",
                               "Level_Unlock", "New_Item", "Pop",        "Confetti_Pop", "Tip_Coins",
                               "Auction_Sell", "Buy_Item", "Menu_Click", "Cheer"};

// Each player must resolve, its clip must be in the library, and the declared length must equal
// the synthesized one. SCOPED_TRACE puts the sound's name in a failure, since the assertions are
// shared by the whole loop.
TEST_F(Sounds, EveryPlayerHasASynthesizedClipOfKnownLength) {
    Audio_Control& audio = *Orv::Audio_Control;
    for (const char* sound : kSounds) {
        SCOPED_TRACE(sound);
        eng::Audio_Player* p = audio.Player(sound);
        ASSERT_TRUE(p);
        ASSERT_TRUE(Audio().Clips().Has(p->Clip));
        // Exact float equality holds because the declared and the made length both come from
        // Exact_Seconds.
        EXPECT_EQ(Audio().Clips().Length_Of(p->Clip), Clip_Synth::Make(p->Clip).Seconds);
        // The loops are the two sounds that are stopped by hand.
        EXPECT_EQ(p->Loop, std::string(sound) == "Heater" || std::string(sound) == "Spray");
    }
    // Equal counts catch a library entry that the synthesizer does not make, or the reverse.
    EXPECT_EQ(Audio().Clips().Size(), Clip_Synth::Clip_Names().size());
}

TEST_F(Sounds, AOneShotStopsAfterItsOwnLengthOnTheHeadlessBackend) {
    Frames(1);
    Audio_Control& audio = *Orv::Audio_Control;
    audio.Play_Buy_Item();
    eng::Audio_Player& buy = *audio.Buy_Item;
    EXPECT_FLOAT_EQ(buy.Clip_Length(), Clip_Synth::Exact_Seconds(0.55f));
    // The clip lasts 0.55 s, so the player is checked at about 0.5 s, still sounding, and at about
    // 0.6 s, finished.
    Seconds(0.5f);
    EXPECT_TRUE(buy.Is_Playing());
    Seconds(0.1f);
    EXPECT_FALSE(buy.Is_Playing());
    EXPECT_FALSE(Engine().Log().Contains("is unknown; it counts as"));
}

TEST_F(Sounds, FourSoundsTakeAFreshRandomPitchInTheirRange) {
    Frames(1);
    Audio_Control& audio = *Orv::Audio_Control;
    const struct {
        void (Audio_Control::*Play)();
        eng::Ref<eng::Audio_Player> Audio_Control::*Player;
        float Low, High;
    } cases[] = {
        {&Audio_Control::Play_Glass_Touch, &Audio_Control::Glass_Touch, 0.95f, 1.05f},
        {&Audio_Control::Play_Pop, &Audio_Control::Pop, 0.75f, 1.25f},
        {&Audio_Control::Play_Confetti_Pop, &Audio_Control::Confetti_Pop, 0.85f, 1.15f},
        {&Audio_Control::Play_Tip_Coins, &Audio_Control::Tip_Coins, 0.85f, 1.15f},
    };
    for (const auto& c : cases) {
        eng::Audio_Player& p = *(audio.*c.Player);
        // A set drops repeats, so its size is the number of distinct pitches drawn.
        std::set<float> pitches;
        for (int i = 0; i < 20; ++i) {
            (audio.*c.Play)();
            EXPECT_TRUE(p.Is_Playing());
            EXPECT_GE(p.Pitch, c.Low);
            EXPECT_LE(p.Pitch, c.High);
            EXPECT_EQ(Audio().History().back().Pitch, p.Pitch);  // set before it started
            pitches.insert(p.Pitch);
        }
        // Of 20 plays more than 15 must differ: a few chance repeats pass, while a pitch drawn
        // once and reused would leave a single entry.
        EXPECT_GT(pitches.size(), 15u) << p.Object().Name();
    }
    // A sound outside the four keeps its pitch of 1 after the random ones have played.
    audio.Play_Neon_Light();
    EXPECT_EQ(audio.Neon_Light->Pitch, 1.0f);
}

TEST_F(Sounds, StoppingALoopThatDoesNotPlayIsHarmless) {
    Frames(1);
    Audio_Control& audio = *Orv::Audio_Control;
    // The count taken before the stop shows that stopping an idle loop starts no sound.
    const uint64_t plays = Audio().Play_Count();
    audio.Stop_Heater();
    EXPECT_FALSE(audio.Heater->Is_Playing());
    EXPECT_EQ(Audio().Play_Count(), plays);
    audio.Play_Heater();
    Seconds(3.0f);  // twice the clip: a loop goes on
    EXPECT_TRUE(audio.Heater->Is_Playing());
    audio.Stop_Heater();
    EXPECT_FALSE(audio.Heater->Is_Playing());
    // The request list gets the stop by sound name.
    EXPECT_EQ(audio.Stopped().back(), "Heater");
}

TEST_F(Sounds, TheRequestHistoryStaysBounded) {
    Frames(1);
    // Ten requests past the limit must leave exactly the limit, which a list emptied on overflow
    // would not.
    for (size_t i = 0; i < Audio_Control::kHistory_Limit + 10; ++i) Orv::Audio_Control->Play_Menu_Click();
    EXPECT_EQ(Orv::Audio_Control->Played().size(), Audio_Control::kHistory_Limit);
}

TEST_F(Sounds, TheLevelCompletedScreenSoundsTheNeonLightWithASuccessHaptic) {
    Until_Playing();
    // Haptics from the way into play are dropped, so the count below covers only what follows
    // completion.
    Haptics().Clear_History();
    Orv::Level_Control->Level_Completed();
    Seconds(0.2f);  // the screen opens 0.1 s after completion
    EXPECT_TRUE(Orv::Audio_Control->Neon_Light->Is_Playing());
    ASSERT_GT(Haptics().Count(eng::Haptic_Type::Success), 0u);
    // Another requester may send a Success haptic too, so the count alone proves nothing about the
    // screen; one matching entry anywhere in the history is enough.
    bool from_screen = false;
    for (const auto& r : Haptics().History())
        from_screen =
            from_screen || (r.Type == eng::Haptic_Type::Success && r.Requester == "Level_Completed_Screen");
    EXPECT_TRUE(from_screen);
}

}  // namespace
}  // namespace neon
