/*
 * Drives the bend control through real tubes, from press to release, undo, snapping and completion
 * after a burst. The Bend tests heat bones by writing temperatures and drag around the projected
 * centre of the zone; the Snap tests place a tube beside a guide and read the angles that result.
 * The last test loads a tube from scene text and checks that waking builds its bones. Angles are
 * read back in the range from 0 up to 360, so negative turns appear as their wrapped values.
 */
#include "tube/Pipe_Control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tube/ProceduralCylinder.h"
#include "tube/Tube_Test_Fixture.h"

namespace neon {
namespace {

using eng::Vec2;
using eng::Vec3;

// A straight ten-bone tube with its bend control, ready to be heated and dragged.
struct Bend : testing::Tube_Fixture {
    ProceduralCylinder* tube = nullptr;
    Pipe_Control* pipe = nullptr;

    void SetUp() override {
        Tube_Fixture::SetUp();
        tube = &Make_Tube("Pipe");
        pipe = &tube->Object().Add_Component<Pipe_Control>();
        tube->Init_As_Straight_Pipe();
        Tick();
    }
    float Bone_Z(int i) const { return Z(tube->Bones[static_cast<size_t>(i)].Get()); }
    // Writes the temperatures directly, so no heating steps, and no burst, come into play. 1.5 is
    // enough to make a bone bendable.
    void Heat(std::initializer_list<int> bones) {
        for (int i : bones) tube->Bone_Temperatures[static_cast<size_t>(i)] = 1.5f;
    }
    // Presses 200 px right of the zone's centre and drags around it by `degrees`.
    void Bend_By(float degrees) {
        // Computed from the same hot bones the press will take, so it matches the centre the
        // control stores and the swept angle comes out as asked.
        const Vec2 centre = pipe->Get_Bones_Center(tube->Get_Hot_Bones());
        const Vec2 start = centre + Vec2(200, 0);
        const float r = glm::radians(degrees);
        pipe->On_Pointer_Down(start);
        // On_Drag takes a movement, not a position, hence the subtraction of the start. For 90
        // degrees the pointer goes from (200, 0) to (0, 200) relative to the centre, a delta of
        // (-200, 200).
        pipe->On_Drag(centre + 200.0f * Vec2(std::cos(r), std::sin(r)) - start);
        pipe->On_Pointer_Up();
    }
};

TEST_F(Bend, PressFindsTheHotZoneAndItsScreenCentre) {
    EXPECT_EQ(tube->Object().Layer, Pipe_Control::kWorking_Tube_Layer);
    Heat({3, 4});
    pipe->On_Pointer_Down({10, 20});
    EXPECT_TRUE(pipe->Bending);
    ASSERT_EQ(pipe->Hot_Bones.size(), 2u);
    // The mean is formed in world space and then projected, the same order the control uses;
    // projecting the bones first could give another point under perspective.
    const Vec3 mean = (tube->Get_Bone_Position(3) + tube->Get_Bone_Position(4)) / 2.0f;
    const Vec3 expected = camera->World_To_Screen(mean);
    EXPECT_NEAR(pipe->Bones_Center.x, expected.x, 1e-3f);
    EXPECT_NEAR(pipe->Bones_Center.y, expected.y, 1e-3f);
    EXPECT_EQ(pipe->Pointer_Prev_Pos, Vec2(10, 20));
}

TEST_F(Bend, SweptAngleIsSharedAmongHotBonesAndTheReleaseCommits) {
    const std::string straight = tube->Data_String;
    Heat({3, 4});
    Bend_By(30);
    EXPECT_NEAR(Bone_Z(3), 15.0f, 1e-3f);
    EXPECT_NEAR(Bone_Z(4), 15.0f, 1e-3f);
    EXPECT_NEAR(Bone_Z(5), 0.0f, 1e-3f);
    EXPECT_FALSE(pipe->Bending);
    EXPECT_FALSE(pipe->Pipe_Bent);
    EXPECT_TRUE(tube->Get_Hot_Bones().empty());  // the release cools the whole tube
    EXPECT_EQ(pipe->Undo_Steps, std::vector<std::string>{straight});
    // Three leading values come before the ten bone angles, so bones 3 and 4 are the seventh and
    // eighth entries.
    EXPECT_EQ(tube->Data_String, "0|0|0|0|0|0|15|15|0|0|0|0|0");
    EXPECT_EQ(player->Bends, 1);

    // Needs heating afresh, because the previous release cooled the tube.
    Heat({6});
    Bend_By(-20);
    // A turn of -20 degrees reads back as 360 - 20 = 340.
    EXPECT_NEAR(Bone_Z(6), 340.0f, 1e-3f);
}

TEST_F(Bend, DragAngleEdgeCases) {
    const struct {
        Vec2 from, to;
        float angle;
    } cases[] = {
        {{1, 0}, {0, 1}, 90}, {{1, 0}, {0, -1}, -90}, {{1, 0}, {-1, 0}, -180}, {{0, 1}, {0, -1}, -180},
        {{1, 0}, {0, 0}, 0},  {{0, 0}, {1, 0}, 0},    {{2, 0}, {5, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Pipe_Control::Signed_Angle(c.from, c.to), c.angle, 1e-4f) << c.from.x << "," << c.from.y;

    // A step that lands on the centre turns nothing, nor does the step that leaves it.
    Heat({2});
    const Vec2 centre = pipe->Get_Bones_Center(tube->Get_Hot_Bones());
    // The first drag ends on the centre and the second starts there, so one of the two directions
    // is zero in both steps and Signed_Angle returns 0.
    pipe->On_Pointer_Down(centre + Vec2(100, 0));
    pipe->On_Drag({-100, 0});
    pipe->On_Drag({0, 100});
    EXPECT_NEAR(Bone_Z(2), 0.0f, 1e-4f);
    // The flag follows the drag, not the angle: the tube counts as bent although bone 2 did not
    // turn.
    EXPECT_TRUE(pipe->Pipe_Bent);
}

TEST_F(Bend, PressWithoutHotBonesOnlyCoolsOnRelease) {
    tube->Bone_Temperatures[1] = 0.9f;  // warm, not bendable
    pipe->On_Pointer_Down({500, 500});
    EXPECT_FALSE(pipe->Bending);
    pipe->On_Drag({100, 300});
    pipe->On_Pointer_Up();
    // The release cools even though no bend was under way, but it leaves no undo step and no
    // report to the player.
    EXPECT_EQ(tube->Bone_Temperatures[1], 0.0f);
    EXPECT_TRUE(pipe->Undo_Steps.empty());
    EXPECT_EQ(player->Bends, 0);
    EXPECT_NEAR(Bone_Z(1), 0.0f, 1e-4f);
}

TEST_F(Bend, AnUndoAfterABurstTakesTheShapeBackButNotTheLostBones) {
    Heat({2});
    Bend_By(40);
    // The step holds the string from before the 40-degree bend, which describes all ten bones.
    const std::string straight = pipe->Undo_Steps.back();
    // Just below the bursting temperature, so a single heating step takes bone 6 over it and
    // leaves seven bones.
    tube->Bone_Temperatures[6] = 31.9f;
    tube->Heat_Bone(tube->Bones[6].Get());
    ASSERT_EQ(tube->Bone_Count, 7);
    pipe->Undo_Last_Step();
    // The string comes back whole, with ten angles, while the tube has seven bones to apply them
    // to.
    EXPECT_EQ(tube->Data_String, straight);
    EXPECT_EQ(tube->Bone_Count, 7);  // an undo never rebuilds
    EXPECT_EQ(tube->Bones.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(Bone_Z(i), 0.0f, 1e-3f) << i;
}

TEST_F(Bend, ThreeBendsThenThreeUndosGiveBackTheStraightTube) {
    const std::string straight = tube->Data_String;
    std::vector<std::string> shapes;
    // Bones lying apart keep the bends independent, so the loss of one by an undo can be told from
    // the others.
    for (int bone : {2, 5, 8}) {
        Heat({bone});
        Bend_By(40);
        shapes.push_back(tube->Data_String);
    }
    ASSERT_EQ(pipe->Get_Undo_Steps_Count(), 3);
    // A step holds the shape before its own bend, so the list starts with the straight tube and
    // the third shape is not in it.
    EXPECT_EQ(pipe->Undo_Steps, (std::vector<std::string>{straight, shapes[0], shapes[1]}));
    pipe->Undo_Last_Step();
    // The first undo takes back the bend of bone 8 and leaves those of bones 2 and 5, which is the
    // second recorded shape.
    EXPECT_EQ(tube->Data_String, shapes[1]);
    EXPECT_NEAR(Bone_Z(8), 0.0f, 1e-3f);
    pipe->Undo_Last_Step();
    pipe->Undo_Last_Step();
    EXPECT_EQ(tube->Data_String, straight);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(Bone_Z(i), 0.0f, 1e-3f) << i;
    EXPECT_EQ(player->Undo_Button_Updates, 3);
    pipe->Undo_Last_Step();  // nothing left: ignored
    // With an empty list the undo returns before it reaches the player, so the count stays at
    // three.
    EXPECT_EQ(player->Undo_Button_Updates, 3);
    EXPECT_EQ(pipe->Get_Undo_Steps_Count(), 0);
}

// Builds small tube and guide pairs whose joint distance and direction can be worked out by hand.
struct Snap : testing::Tube_Fixture {
    // Two-bone tube and guide with bones of length 0.25; `guide_x` shifts the guide along x.
    std::pair<ProceduralCylinder*, Pipe_Control*> Make_Pair(float guide_x, float t0, float t1, float g0,
                                                            float g1) {
        // Two segments of 0.125 give the bone length of 0.25. The angles are set after Rebuild
        // because the bones do not exist before it.
        auto make = [this](const char* name, float x, float z0, float z1) {
            auto& o = engine.Create_Object(name);
            o.Set_Local_Position({x, 0, 0});
            auto& p = o.Add_Component<ProceduralCylinder>();
            p.Bone_Count = 2;
            p.Segment_Size = 0.125f;
            p.Bone_Segment_Count = 2;
            p.Rebuild();
            p.Bones[0]->Set_Local_Euler_Angles({0, 0, z0});
            p.Bones[1]->Set_Local_Euler_Angles({0, 0, z1});
            return &p;
        };
        ProceduralCylinder* tube = make("Pipe", 0, t0, t1);
        ProceduralCylinder* guide = make("Guide", guide_x, g0, g1);
        tube->Guide_Pipe = guide;
        return {tube, &tube->Object().Add_Component<Pipe_Control>()};
    }
};

TEST_F(Snap, JointWithinBothTolerancesSnapsEveryBoneBeforeIt) {
    // Bone 0 points along -x on the tube and +x on the guide, so joint 1 lies guide_x + 0.5 apart
    // on a horizontal line; bone 1's world direction differs by `turn`. Joint 0 never snaps (180°).
    const struct {
        float distance, turn;
        bool snaps;
    } cases[] = {
        {1.9f, 8.9f, true},   {1.9f, -8.9f, true}, {2.0f, 8.9f, false}, {1.9f, 9.0f, false},
        {1.9f, -9.0f, false}, {2.1f, 0.0f, false}, {0.5f, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " " << c.turn);
        // Joint 1 lies at x = -0.25 on the tube and guide_x + 0.25 on the guide, so a distance of
        // 1.9 needs guide_x = 1.4. The tube's bone 1 points at 90 + 180 + turn and the guide's at
        // 270 + 0, which leaves just the turn between them.
        auto [tube, pipe] = Make_Pair(c.distance - 0.5f, 90, 180 + c.turn, 270, 0);
        pipe->Snap_Bones();
        // A snap at joint 1 gives bone 0 the guide's 270 degrees; otherwise it keeps its own 90.
        EXPECT_NEAR(Z(tube->Bones[0].Get()), c.snaps ? 270.0f : 90.0f, 1e-3f);
        EXPECT_NEAR(Z(tube->Bones[1].Get()), eng::Wrap_Degrees(180 + c.turn),
                    1e-3f);  // the snapping bone keeps its angle
    }
}

// Both pairs have nearly coinciding joints, so the angle alone decides. The first compares 2 + 357
// = 359 with 1, a difference of 358, and leaves bone 0 at 2. The second compares 2 + 359 = 361,
// read as 1, with 1 and gives bone 0 the guide's 0.
TEST_F(Snap, DirectionsAreComparedWithoutWrapping) {
    auto [wrapped, wrapped_pipe] = Make_Pair(0, 2, 357, 0, 1);  // world 359 against 1
    wrapped_pipe->Snap_Bones();
    EXPECT_NEAR(Z(wrapped->Bones[0].Get()), 2.0f, 1e-3f);
    auto [same, same_pipe] = Make_Pair(0, 2, 359, 0, 1);  // world 1 against 1
    same_pipe->Snap_Bones();
    EXPECT_NEAR(Z(same->Bones[0].Get()), 0.0f, 1e-3f);
}

TEST_F(Snap, AutoCompletionAfterABurstRestoresEveryBoneInTheGuidesShape) {
    ProceduralCylinder& guide = Make_Tube("Guide");
    // A different angle per bone makes a skipped or shifted bone show up in the comparison below.
    for (int i = 0; i < 10; ++i)
        guide.Bones[static_cast<size_t>(i)]->Set_Local_Euler_Angles({0, 0, 5.0f * i});
    ProceduralCylinder& tube = Make_Tube("Pipe");
    auto& pipe = tube.Object().Add_Component<Pipe_Control>();
    tube.Guide_Pipe = &guide;
    tube.Init_As_Straight_Pipe();
    Tick();
    tube.Bone_Temperatures[6] = 31.9f;
    tube.Heat_Bone(tube.Bones[6].Get());
    ASSERT_EQ(tube.Bone_Count, 7);
    // The burst shortened the tube, but its string still records ten bones; the completion takes
    // its length from there.
    const std::string recorded = tube.Data_String;

    pipe.Auto_Complete_Pipe(false);
    ASSERT_EQ(tube.Bone_Count, 10);
    ASSERT_EQ(tube.Bones.size(), 10u);
    // Bone 9 is expected at 45 degrees, which also proves that the last bone takes the guide's
    // angle.
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(Z(tube.Bones[static_cast<size_t>(i)].Get()), 5.0f * i, 1e-3f) << i;
    EXPECT_EQ(tube.Data_String, recorded);  // not rewritten
}

}  // namespace
}  // namespace neon

namespace neon {
namespace {

using Level_Tube = testing::Tube_Fixture;

// The data string holds three leading values and then one angle for each of the four bones, so its
// 45 belongs to bone 1. The scene text lists no child objects, which is the condition on which
// Awake builds the chain.
TEST_F(Level_Tube, ATubeDescribedByItsFieldsIsBuiltWhenItWakes) {
    eng::Scene& scene = engine.Scenes().Create_Scene("level");
    const auto roots = engine.Loader().Load_Scene_Text(R"({"objects": [{"name": "Pipe", "position": [1, 2, 0],
        "components": [{"type": "Skinned_Mesh_Renderer"},
                       {"type": "ProceduralCylinder", "Bone_Count": 4, "Data_String": "1|2|0|0|45|0|0"},
                       {"type": "Pipe_Control"}]}]})",
                                                       "level", scene);
    ASSERT_EQ(roots.size(), 1u);
    engine.Wake(*roots[0]);
    const auto* tube = roots[0]->Get_Component<ProceduralCylinder>();
    ASSERT_EQ(tube->Bones.size(), 4u);
    // The path shows the nesting: a bone is the child of the one before it, so turning one carries
    // along those after it.
    EXPECT_EQ(roots[0]->Find("Bone_0/Bone_1/Bone_2/Bone_3"), tube->Bones[3].Get());
    EXPECT_NEAR(Z(tube->Bones[1].Get()), 45.0f, 1e-3f);
    EXPECT_EQ(roots[0]->Layer, Pipe_Control::kWorking_Tube_Layer);
    EXPECT_EQ(tube->mesh->Vertex_Count(), 9u * 13u);

    // A copy keeps the built chain instead of building another.
    auto& copy = engine.Instantiate(*roots[0]);
    // The copy already has a child when it wakes, so Awake skips the rebuild; a second chain would
    // raise the count to 2.
    EXPECT_EQ(copy.Child_Count(), 1u);
    // Two steps up from bone 1 must reach the copy itself, which shows that its bone references
    // point to its own nodes and not to those of the original.
    EXPECT_EQ(copy.Get_Component<ProceduralCylinder>()->Bones[1]->Parent()->Parent(), &copy);
}

}  // namespace
}  // namespace neon
