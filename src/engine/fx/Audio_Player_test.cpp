/*
 * Runs audio players on the headless engine's virtual clock and checks their stops, wraps, play
 * records and warnings. Each test makes a player through the fixture, which declares the clip's
 * length before creating it, then steps whole frames and reads back the player, the audio system
 * and the log. Because time moves only in 1/60 s ticks, an expected end is a frame count rather
 * than a tolerance in seconds.
 */
#include "engine/fx/Audio_Player.h"

#include <gtest/gtest.h>

#include "engine/fx/Effects_Fixture.h"

namespace eng {
namespace {

struct Audio_Fixture : Effects_Fixture {
    Audio_System& Audio() { return Audio_System::Of(engine); }
    Audio_Player& Make(const std::string& clip, float length) {
        Audio().Clips().Set_Length(clip, length);
        auto& p = engine.Create_Object(clip + "_Player").Add_Component<Audio_Player>();
        p.Clip = clip;
        return p;
    }
};

TEST_F(Audio_Fixture, NonLoopingPlayerStopsAfterLengthOverPitch) {
    struct Case {
        float length, pitch;
        int frames;  // of 1/60 s until it stops
    };
    // Frames are length / pitch x 60: 0.25 s at pitch 1.25 lasts 0.2 s, so 12 frames, and 0.5 s at
    // pitch 0.5 lasts 1 s, so 60.
    for (const Case& c :
         {Case{1.0f, 1.0f, 60}, Case{1.0f, 2.0f, 30}, Case{0.5f, 0.5f, 60}, Case{0.25f, 1.25f, 12}}) {
        SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch);
        Audio_Player& p = Make("Pop", c.length);
        p.Pitch = c.pitch;
        p.Play();
        // Stopping one frame short pins the end to an exact tick: still playing here, silent after
        // the next one.
        Ticks(c.frames - 1);
        EXPECT_TRUE(p.Is_Playing());
        Tick();
        EXPECT_FALSE(p.Is_Playing());
        EXPECT_FLOAT_EQ(p.Time(), c.length);
        engine.Destroy_Now(p.Object());
    }
}

TEST_F(Audio_Fixture, LoopingPlayerWrapsUntilStopped) {
    Audio_Player& heater = Make("Heater", 0.5f);
    heater.Loop = true;
    heater.Play();
    Ticks(75);  // 1.25 s
    EXPECT_TRUE(heater.Is_Playing());
    // 1.25 s is two full passes of the 0.5 s clip plus 0.25 s into the third.
    EXPECT_NEAR(heater.Time(), 0.25f, 1e-4);
    heater.Stop();
    EXPECT_FALSE(heater.Is_Playing());
    heater.Stop();  // stopping a silent player is harmless
    EXPECT_EQ(Audio().Playing_Count(), 0u);
}

TEST_F(Audio_Fixture, PlaysAreRecordedWithSerialsAndUnknownClipsWarnOnce) {
    Audio_Player& glass = Make("Glass_Touch", 0.3f);
    glass.Pitch = 1.05f;
    glass.Play();
    Ticks(3);
    glass.Play();  // a restart starts from the beginning
    EXPECT_EQ(glass.Time(), 0.0f);
    EXPECT_EQ(glass.Play_Serial(), 2u);

    auto& other = engine.Create_Object("Cheer_Player").Add_Component<Audio_Player>();
    other.Clip = "Cheer";  // never declared
    other.Play();
    other.Play();
    EXPECT_FLOAT_EQ(other.Clip_Length(), Audio_Clip_Library::kDefault_Length);
    EXPECT_EQ(engine.Log().Count("Audio clip \"Cheer\" is unknown; it counts as 1 s long"), 1u);

    // Two plays of each clip: an undeclared clip is recorded like a declared one.
    EXPECT_EQ(Audio().Play_Count(), 4u);
    EXPECT_EQ(Audio().Last_Clip(), "Cheer");
    EXPECT_EQ(Audio().Count_In_History("Glass_Touch"), 2u);
    // The front is the oldest record, so this is the first play of the glass clip.
    const Audio_Play_Record& first = Audio().History().front();
    EXPECT_EQ(first.Player, "Glass_Touch_Player");
    EXPECT_FLOAT_EQ(first.Pitch, 1.05f);
    EXPECT_EQ(Audio().Players().size(), 2u);
    engine.Destroy_Now(other.Object());
    // The destroyed player is gone from the list with no tick in between, since Players() skips
    // null references itself.
    EXPECT_EQ(Audio().Players(), std::vector<Audio_Player*>{&glass});
}

TEST_F(Audio_Fixture, InactivePlayersFallSilentAndPlayOnAwakeWaitsForActivation) {
    Audio_Player& spray = Make("Spray", 2.0f);
    spray.Loop = true;
    spray.Play();
    spray.Object().Set_Active(false);
    Tick();
    EXPECT_FALSE(spray.Is_Playing());
    spray.Play();
    EXPECT_FALSE(spray.Is_Playing());
    EXPECT_TRUE(engine.Log().Contains(
        "Spray_Player: Audio_Player.Play(): cannot play \"Spray\" while the player is inactive or disabled"));

    Scene_Object& hidden = engine.Create_Object("Jingle");
    hidden.Set_Active(false);
    auto& jingle = hidden.Add_Component<Audio_Player>();
    jingle.Clip = "Spray";
    jingle.Play_On_Awake = true;
    // On an inactive object the component has not woken yet, so Play_On_Awake takes effect only at
    // the activation below.
    EXPECT_FALSE(jingle.Is_Playing());
    hidden.Set_Active(true);
    EXPECT_TRUE(jingle.Is_Playing());
    EXPECT_EQ(Audio().Last_Clip(), "Spray");
}

}  // namespace
}  // namespace eng
