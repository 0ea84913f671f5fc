// The hand tools' shared handling: lifted under the pointer, back at rest with their held rotation on
// release, and, without a main camera to place them by, left where they are with a warning.
#include "crafting/Hand_Tool.h"

#include <gtest/gtest.h>

#include "crafting/Tools_Test_Fixture.h"

namespace neon::testing {
namespace {

struct Hand_Tools : Tools_Fixture {
    // The prefab woken at `position` below a shown root, as the tool roots are in play.
    Hand_Tool& Tool(const std::string& prefab, eng::Vec3 position) {
        auto& root = engine.Create_Object(prefab + "_Root");
        root.Set_Active(false);
        Hand_Tool* tool = Prefab(prefab, &root, position).Get_Component<Hand_Tool>();
        root.Set_Active(true);
        EXPECT_TRUE(tool) << prefab;
        return *tool;
    }
};

const char* const kTool_Prefabs[] = {"heater_basic", "painter_fixed", "Plug_Blink"};

TEST_F(Hand_Tools, EachIsLiftedUnderThePointerAndPutBackWithItsHeldRotation) {
    for (const char* prefab : kTool_Prefabs) {
        SCOPED_TRACE(prefab);
        Hand_Tool& tool = Tool(prefab, {2.0f, -3.0f, 0});
        tool.On_Rotation = {0, 0, 30};
        const eng::Vec3 rest = tool.Object().Position();
        EXPECT_LT(glm::distance(tool.Default_Position, rest), 1e-5f);
        const eng::Vec2 press{300, 700};
        tool.On_Pointer_Down(press);
        const eng::Vec3 under = camera->Screen_To_World(press, 10.0f);
        EXPECT_LT(glm::distance(tool.Object().Position(), eng::Vec3(under.x, under.y, 0)), 1e-3f);
        tool.On_Drag({40, -60});
        tool.On_Drag({10, 10});
        EXPECT_EQ(tool.Prev_Pos, eng::Vec2(350, 650));
        const eng::Vec3 moved = camera->Screen_To_World({350, 650}, 10.0f);
        EXPECT_LT(glm::distance(tool.Object().Position(), eng::Vec3(moved.x, moved.y, 0)), 1e-3f);
        tool.On_Pointer_Up();
        EXPECT_LT(glm::distance(tool.Object().Position(), rest), 1e-5f);
        EXPECT_LT(glm::distance(tool.Object().Local_Euler_Angles(), eng::Vec3(0, 0, 30)), 1e-3f);
    }
}

TEST_F(Hand_Tools, WithoutAMainCameraEachStaysWhereItIsAndSaysSo) {
    camera->Set_Enabled(false);
    for (const char* prefab : kTool_Prefabs) {
        SCOPED_TRACE(prefab);
        Hand_Tool& tool = Tool(prefab, {2.0f, -3.0f, 0});
        const eng::Vec3 rest = tool.Object().Position();
        tool.On_Pointer_Down({300, 700});
        tool.On_Drag({40, -60});
        EXPECT_LT(glm::distance(tool.Object().Position(), rest), 1e-5f);
        EXPECT_TRUE(engine.Log().Contains(tool.Object().Name() + ": Move_To_Position(): No main camera!"));
        tool.On_Pointer_Up();
    }
}

}  // namespace
}  // namespace neon::testing
