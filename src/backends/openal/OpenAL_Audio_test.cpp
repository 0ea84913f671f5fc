#include "backends/openal/OpenAL_Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/headless/Headless_Platform.h"
#include "engine/fx/Audio_System.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"

namespace eng {
namespace {

// A clip of `seconds` of a quiet tone, as the game declares its synthesized ones.
void Declare_Tone(Audio_Clip_Library& clips, const std::string& name, float seconds, int* made = nullptr) {
    clips.Declare(name, seconds, [seconds, made] {
        if (made) ++*made;
        Audio_Clip_Samples c;
        c.Samples.resize(static_cast<size_t>(seconds * c.Sample_Rate));
        for (size_t i = 0; i < c.Samples.size(); ++i) c.Samples[i] = static_cast<int16_t>((i % 100) * 60 - 3000);
        return c;
    });
}

class OpenAL_Audio_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // OpenAL Soft's null driver: a real device that plays into nothing.
        setenv("ALSOFT_DRIVERS", "null", 1);
        Declare_Tone(Audio_System::Of(engine).Clips(), "coins", 0.6f, &coins_made);
        ASSERT_TRUE(audio.Open(engine.Log()));
        // Declared after opening, as the game's clips are when its scene wakes.
        Declare_Tone(Audio_System::Of(engine).Clips(), "heater_hiss", 1.5f, &heater_made);
    }
    int coins_made = 0, heater_made = 0;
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

// Making every clip at once would hold up the first frame: each is made when it first plays,
// and one waiting clip per frame besides; none is made twice.
TEST_F(OpenAL_Audio_Test, Makes_Each_Clip_Once_When_It_First_Plays_Or_One_A_Frame) {
    EXPECT_EQ(coins_made + heater_made, 0) << "opening makes nothing";
    Player("heater_hiss").Play();
    Frames(1);
    EXPECT_EQ(heater_made, 1) << "a clip that plays is made on the spot";
    EXPECT_EQ(coins_made, 1) << "and one waiting clip besides";
    EXPECT_EQ(audio.Sounding_Voices(), 1);
    Player("coins").Play();
    Frames(3);
    EXPECT_EQ(coins_made, 1);
    EXPECT_EQ(heater_made, 1);
    EXPECT_EQ(audio.Sounding_Voices(), 2);
}

TEST_F(OpenAL_Audio_Test, Waiting_Clips_Are_Made_One_Per_Frame) {
    int late_made = 0;
    Declare_Tone(Audio_System::Of(engine).Clips(), "late", 0.2f, &late_made);
    Frames(1);
    EXPECT_EQ(coins_made + heater_made + late_made, 1);
    Frames(1);
    EXPECT_EQ(coins_made + heater_made + late_made, 2);
    Frames(5);
    EXPECT_EQ(coins_made + heater_made + late_made, 3);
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

TEST(OpenAL_Audio_Without_Device, Plays_Silently_And_Lengths_Still_Hold) {
    Headless_Platform platform;
    Engine engine{platform};
    OpenAL_Audio audio;
    Declare_Tone(Audio_System::Of(engine).Clips(), "pop", 0.18f);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.Open(engine.Log(), "No Such Output Device"));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.Has_Device());
    // One line says it, and the sound libraries print nothing of their own.
    EXPECT_EQ(engine.Log().Count("Audio: no sound device could be opened (no sound card or sound server "
                                 "answered); the game is silent"),
              1u);
    EXPECT_EQ(printed, "");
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
