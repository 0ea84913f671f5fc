#include "backends/openal/OpenAL_Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/headless/Headless_Platform.h"
#include "engine/fx/Audio_System.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"

namespace eng {
namespace {

class OpenAL_Audio_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // OpenAL Soft's null driver: a real device that plays into nothing.
        setenv("ALSOFT_DRIVERS", "null", 1);
        ASSERT_TRUE(audio.Open(Audio_System::Of(engine), engine.Log()));
    }
    Audio_Player& Player(const std::string& clip, bool loop = false) {
        auto& p = engine.Create_Object(clip + "_player").Add_Component<Audio_Player>();
        p.Clip = clip;
        p.Loop = loop;
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.Advance_Clock(1.0 / 60.0);
            engine.Tick(1.0f / 60.0f);
            audio.Sync(Audio_System::Of(engine), false, false);
        }
    }
    Headless_Platform platform;
    Engine engine{platform};
    OpenAL_Audio audio;
};

TEST_F(OpenAL_Audio_Test, Declares_The_Synthesized_Clip_Lengths) {
    Audio_Clip_Library& clips = Audio_System::Of(engine).Clips();
    EXPECT_FLOAT_EQ(clips.Length_Of("coins"), 0.6f);
    EXPECT_FLOAT_EQ(clips.Length_Of("heater_hiss"), 1.5f);
    EXPECT_TRUE(clips.Has("cheer"));
}

TEST_F(OpenAL_Audio_Test, Voices_Follow_Play_Stop_And_The_Clip_End) {
    Audio_Player& coins = Player("coins");
    Audio_Player& heater = Player("heater_hiss", true);
    coins.Play();
    heater.Play();
    Frames(1);
    EXPECT_EQ(audio.Sounding_Voices(), 2);
    heater.Stop();
    Frames(1);
    EXPECT_EQ(audio.Sounding_Voices(), 1);
    Frames(40);  // 0.68 s: past the coins clip
    EXPECT_FALSE(coins.Is_Playing());
    EXPECT_EQ(audio.Sounding_Voices(), 0);
    heater.Play();
    Frames(120);  // a looping clip keeps sounding past its length
    EXPECT_EQ(audio.Sounding_Voices(), 1);
    engine.Destroy(heater.Object());
    Frames(1);
    EXPECT_EQ(audio.Sounding_Voices(), 0) << "a destroyed player takes its voice along";
}

TEST_F(OpenAL_Audio_Test, An_Unknown_Clip_Is_Silent_And_Reported_Once) {
    Audio_Player& p = Player("no_such_sound");
    p.Play();
    Frames(1);
    p.Play();
    Frames(1);
    EXPECT_EQ(audio.Sounding_Voices(), 0);
    EXPECT_EQ(engine.Log().Count("Audio: no clip named \"no_such_sound\" (player no_such_sound_player)"), 1u);
}

TEST(OpenAL_Audio_Without_Device, Plays_Silently_And_Still_Declares_Lengths) {
    Headless_Platform platform;
    Engine engine{platform};
    OpenAL_Audio audio;
    EXPECT_FALSE(audio.Open(Audio_System::Of(engine), engine.Log(), "No Such Output Device"));
    EXPECT_FALSE(audio.Has_Device());
    EXPECT_TRUE(engine.Log().Contains("Audio: no output device; the game plays silently"));
    EXPECT_FLOAT_EQ(Audio_System::Of(engine).Clips().Length_Of("pop"), 0.18f);
    auto& p = engine.Create_Object("p").Add_Component<Audio_Player>();
    p.Clip = "pop";
    p.Play();
    engine.Tick(1.0f / 60.0f);
    audio.Sync(Audio_System::Of(engine), true, false);
    EXPECT_EQ(audio.Sounding_Voices(), 0);
    EXPECT_TRUE(p.Is_Playing()) << "the engine's model still plays";
}

}  // namespace
}  // namespace eng
