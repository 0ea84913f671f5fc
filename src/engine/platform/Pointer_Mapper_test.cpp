/*
 * Drives a Pointer_Mapper through a real Letterbox and checks the events it appends. The fixture
 * shares one mapper and one event vector within a test, so events pile up across calls unless the
 * test clears them. Positions go in as window points with y down and are expected back as logical
 * pixels with y up.
 */
#include "engine/platform/Pointer_Mapper.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using Kind = Pointer_Event::Kind;

class Pointer_Mapper_Test : public ::testing::Test {
protected:
    void SetUp() override { box.Resize(540, 960, 540, 960); }  // 2 logical pixels per point
    Letterbox box;
    Pointer_Mapper mapper{box};
    std::vector<Pointer_Event> out;
};

TEST_F(Pointer_Mapper_Test, Press_Drag_Release_Reports_Deltas_In_Logical_Pixels) {
    mapper.Press(Pointer_Mapper::kMouse_Contact, {100, 900}, out);
    mapper.Move(Pointer_Mapper::kMouse_Contact, {110, 880}, out);
    mapper.Move(Pointer_Mapper::kMouse_Contact, {110, 880}, out);  // no movement: nothing sent
    mapper.Release(Pointer_Mapper::kMouse_Contact, {115, 880}, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].Type, Kind::Down);
    // Across, 100 * 2 = 200; up, (960 - 900) * 2 = 120.
    EXPECT_EQ(out[0].Position, Vec2(200, 120));
    EXPECT_EQ(out[1].Type, Kind::Drag);
    EXPECT_EQ(out[1].Delta, Vec2(20, 40));  // y up: moving up the window is +y
    EXPECT_EQ(out[2].Type, Kind::Drag);     // the release's own movement comes as a drag first
    EXPECT_EQ(out[2].Delta, Vec2(10, 0));
    EXPECT_EQ(out[3].Type, Kind::Up);
    // The release point itself: 115 * 2 = 230 and (960 - 880) * 2 = 160.
    EXPECT_EQ(out[3].Position, Vec2(230, 160));
    EXPECT_FALSE(mapper.Any_Down());
}

TEST_F(Pointer_Mapper_Test, Moves_And_Releases_Without_A_Press_Are_Ignored) {
    mapper.Move(Pointer_Mapper::kMouse_Contact, {10, 10}, out);
    mapper.Release(Pointer_Mapper::kMouse_Contact, {10, 10}, out);
    mapper.Press(7, {5, 5}, out);
    mapper.Press(7, {6, 6}, out);  // the same finger twice: one press
    // Only the Down of finger 7's first press is left; the mouse was never pressed, so its move
    // and release added nothing.
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(Pointer_Mapper_Test, Fingers_Get_Their_Own_Ids_And_Free_Them) {
    mapper.Press(Pointer_Mapper::kMouse_Contact, {1, 1}, out);
    mapper.Press(1001, {2, 2}, out);
    mapper.Press(1002, {3, 3}, out);
    mapper.Release(1001, {2, 2}, out);
    mapper.Press(1003, {4, 4}, out);
    std::vector<int> ids;
    for (const auto& e : out) ids.push_back(e.Pointer_Id);
    // In order: mouse down 0, finger 1001 down 1, 1002 down 2, 1001 up 1, then 1003 down with the
    // freed 1. The release is at the press point, so no drag comes between.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 1, 1}));
}

TEST_F(Pointer_Mapper_Test, Cancel_Releases_Every_Open_Contact_Where_It_Was) {
    mapper.Press(Pointer_Mapper::kMouse_Contact, {50, 50}, out);
    mapper.Press(9, {60, 60}, out);
    out.clear();
    mapper.Cancel_All(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].Type, Kind::Up);
    // The press point (50, 50) in logical pixels: 50 * 2 = 100 and (960 - 50) * 2 = 1820.
    EXPECT_EQ(out[0].Position, Vec2(100, 1820));
    EXPECT_EQ(out[1].Pointer_Id, 1);
    EXPECT_FALSE(mapper.Any_Down());
}

}  // namespace
}  // namespace eng
