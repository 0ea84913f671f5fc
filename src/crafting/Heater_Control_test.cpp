// The heater on the workbench of the real main scene over a two-tube level: lifting, following,
// returning to rest, the heat zone's radius and its once-per-frame heating of the bones inside it.
#include "crafting/Heater_Control.h"

#include <gtest/gtest.h>

#include "crafting/Workbench_Test_Fixture.h"
#include "engine/fx/Haptics.h"
#include "engine/fx/Particle_System.h"
#include "engine/physics/Sphere_Collider.h"
#include "ui/Audio_Control.h"

namespace neon::test {
namespace {

struct Heater : Workbench_Fixture {
    Heater_Control* heater = nullptr;
    void SetUp() override {
        Workbench_Fixture::SetUp();
        if (HasFatalFailure())
            return;
        heater = &Tool<Heater_Control>("Heaters_Root/Basic_Heater");
    }
    bool Flames_On() {
        bool on = !heater->Heater_Particles.empty();
        for (auto& p : heater->Heater_Particles) on = on && p->Emission_Enabled && p->Is_Playing();
        return on;
    }
    bool Flames_Off() {
        for (auto& p : heater->Heater_Particles)
            if (p->Emission_Enabled)
                return false;
        return true;
    }
    static bool Near(eng::Vec3 a, eng::Vec3 b) { return glm::length(a - b) < 1e-3f; }
};

TEST_F(Heater, PressLiftsItUnderTheFingerDragsFollowAndReleaseReturnsItToRest) {
    const eng::Vec3 rest = heater->Object().Position();
    EXPECT_TRUE(Near(heater->Default_Position, rest));
    EXPECT_FALSE(heater->Heat_Point->Active_Self());
    heater->On_Rotation = {0, 0, 30};
    const uint64_t haptics = eng::Haptics::Of(Engine()).Count(eng::Haptic_Type::Light_Impact);

    heater->On_Pointer_Down(Screen({0.15f, 0, 0}));
    EXPECT_TRUE(Near(heater->Object().Position(), {0.15f, 0, 0}));  // its origin, no offset
    EXPECT_NEAR(heater->Object().Local_Euler_Angles().z, 30.0f, 1e-3f);
    EXPECT_TRUE(heater->Heater_On);
    EXPECT_TRUE(heater->Heat_Point->Active_Self());
    EXPECT_TRUE(Near(heater->Heater_Geo_Root->Position(), heater->Heater_On_Pos->Position()));
    EXPECT_TRUE(Flames_On());
    EXPECT_EQ(Orv::Audio_Control->Played().back(), "Heater");

    // Drags accumulate from the press position.
    const eng::Vec2 step = Screen({0.75f, 0, 0}) - Screen({0.15f, 0, 0});
    heater->On_Drag(step * 0.5f);
    heater->On_Drag(step * 0.5f);
    EXPECT_TRUE(Near(heater->Object().Position(), {0.75f, 0, 0}));

    Frames(2);
    heater->On_Pointer_Up();
    EXPECT_FALSE(heater->Heater_On);
    EXPECT_TRUE(Near(heater->Object().Position(), rest));
    EXPECT_NEAR(heater->Object().Local_Euler_Angles().z, 30.0f, 1e-3f);  // rests turned from now on
    EXPECT_FALSE(heater->Heat_Point->Active_Self());
    EXPECT_TRUE(heater->Heating_Bones.empty());
    EXPECT_TRUE(Near(heater->Heater_Geo_Root->Position(), heater->Heater_Off_Pos->Position()));
    EXPECT_TRUE(Flames_Off());
    EXPECT_EQ(Orv::Audio_Control->Stopped().back(), "Heater");
    EXPECT_EQ(eng::Haptics::Of(Engine()).Count(eng::Haptic_Type::Light_Impact), haptics + 2);
}

TEST_F(Heater, TheZoneRadiusFollowsAutomaticBendingAsItWasAtThePress) {
    for (bool auto_bend : {true, false}) {
        Orv::Game_Control->Auto_Bend = auto_bend;
        heater->On_Pointer_Down(Screen({2, 3, 0}));
        Orv::Game_Control->Auto_Bend = !auto_bend;  // a change while held waits for the next press
        EXPECT_EQ(heater->Heat_Point_Collider->Radius, auto_bend ? 2.5f : 1.5f) << auto_bend;
        heater->On_Pointer_Up();
    }
}

TEST_F(Heater, HeatsEachBoneInsideItsZoneOncePerFrameAndNothingAfterTheRelease) {
    // Over bone 5 of tube A; the zone (radius 1.5 at scale 0.4) reaches bones 4 to 6.
    heater->On_Pointer_Down(Screen(Bone_Middle(5)));
    Frames(5);
    for (int i = 0; i < kBones; ++i)
        EXPECT_EQ(Heatings(*tube_a, i), (i >= 4 && i <= 6) ? 5 : 0) << "bone " << i;
    ASSERT_EQ(heater->Heating_Bones.size(), 3u);
    EXPECT_EQ(heater->Heating_Bones[0].Get(), tube_a->Bones[4].Get());  // order of entry

    // Moving on: bones that leave are no longer heated, new ones start.
    heater->On_Drag(Screen(Bone_Middle(1)) - Screen(Bone_Middle(5)));
    Frames(2);
    EXPECT_EQ(Heatings(*tube_a, 5), 5);
    EXPECT_EQ(Heatings(*tube_a, 1), 2);

    heater->On_Pointer_Up();
    Frames(3);
    EXPECT_EQ(Heatings(*tube_a, 1), 2);
}

TEST_F(Heater, OnlyTubeBonesEnteringWhileItIsOnAreListedOnce) {
    auto& stray = Engine().Create_Object("Stray_Ball");
    stray.Layer = 0;
    auto& stray_collider = stray.Add_Component<eng::Sphere_Collider>();
    eng::Collider& bone = *tube_a->Bones[2]->Get_Component<eng::Collider>();

    heater->On_Trigger_Enter(bone);  // sliding past at rest
    EXPECT_TRUE(heater->Heating_Bones.empty());
    heater->On_Pointer_Down(Screen({2, 3, 0}));
    heater->On_Trigger_Enter(stray_collider);
    heater->On_Trigger_Enter(bone);
    heater->On_Trigger_Enter(bone);
    ASSERT_EQ(heater->Heating_Bones.size(), 1u);
    EXPECT_EQ(heater->Heating_Bones[0].Get(), &bone.Object());
    heater->On_Trigger_Exit(bone);
    EXPECT_TRUE(heater->Heating_Bones.empty());

    // A real stray object in the zone stays unlisted too.
    stray.Set_Position(heater->Heat_Point->Position());
    Frames(1);
    EXPECT_TRUE(heater->Heating_Bones.empty());
}

TEST_F(Heater, HeatsNothingWhileTheGameIsNotPlayedOrNoTubeIsActive) {
    heater->On_Pointer_Down(Screen(Bone_Middle(5)));
    Frames(1);
    EXPECT_EQ(Heatings(*tube_a, 5), 1);
    Orv::Game_Control->Playing = false;
    Frames(3);
    EXPECT_EQ(Heatings(*tube_a, 5), 1);
    Orv::Game_Control->Playing = true;
    player->Active_Pipe_Control = nullptr;
    Frames(2);
    EXPECT_EQ(Heatings(*tube_a, 5), 1);
    EXPECT_EQ(heater->Heating_Bones.size(), 3u);  // the contacts are held over all the same
}

TEST_F(Heater, HeatingAnotherTubesBonesLeavesThemAlone) {
    // Bending tube B, tube A stays in view: its bones are listed but the active tube ignores them.
    player->Activate_Pipe(1);
    heater->On_Pointer_Down(Screen(Bone_Middle(5)));
    Frames(3);
    EXPECT_EQ(heater->Heating_Bones.size(), 3u);
    for (int i = 0; i < kBones; ++i) {
        EXPECT_EQ(Heatings(*tube_a, i), 0);
        EXPECT_EQ(Heatings(*tube_b, i), 0);
    }
}

TEST_F(Heater, ABurstWhileHeatingPutsTheHeldHeaterBackAtRestInTheMiddleOfItsFrame) {
    // Picked and carried through the player's pointer path, then held on one spot until the glass bursts.
    const eng::Vec2 rest = Screen(heater->Object().Position());
    player->On_Pointer_Down(rest);
    ASSERT_TRUE(player->Heater_Selected);
    player->On_Drag(Screen(Bone_Middle(5)) - rest);
    for (int i = 0; i < 400 && !tube_a->Pipe_Exploded; ++i) Frames(1);
    ASSERT_TRUE(tube_a->Pipe_Exploded);
    EXPECT_FALSE(heater->Heater_On);
    EXPECT_TRUE(heater->Heating_Bones.empty());
    EXPECT_FALSE(heater->Heat_Point->Active_Self());
    EXPECT_TRUE(Near(heater->Object().Position(), heater->Default_Position));
    Frames(3);  // nothing is heated after the burst
    EXPECT_TRUE(heater->Heating_Bones.empty());
}

}  // namespace
}  // namespace neon::test
