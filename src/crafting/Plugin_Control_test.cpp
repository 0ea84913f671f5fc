// Plugs: held under the pointer, dropped on a socket they replace the sign's light pattern and mark
// themselves chosen; dropped elsewhere they only go back to rest.
#include <gtest/gtest.h>

#include "crafting/Pipe_Animation_Control.h"
#include "crafting/Plugin_Control.h"
#include "crafting/Tools_Test_Fixture.h"
#include "engine/fx/Haptics.h"
#include "engine/physics/Box_Collider.h"

namespace neon::testing {
namespace {

struct Plugs : Tools_Fixture {
    eng::Scene_Object* group = nullptr;
    eng::Scene_Object* socket = nullptr;
    Plugin_Control* blink = nullptr;
    Plugin_Control* fill = nullptr;

    void SetUp() override {
        Tools_Fixture::SetUp();
        Make_Sign(3);
        group = &engine.Create_Object("Plugins_Root");
        group->Set_Active(false);
        blink = Prefab("Plug_Blink", group, {-1.5f, -4, 0}).Get_Component<Plugin_Control>();
        fill = Prefab("Plug_Fill_Blink", group, {1.5f, -4, 0}).Get_Component<Plugin_Control>();
        socket = &Prefab("Socket", nullptr, {0, -2, 0});
        group->Set_Active(true);  // the plugin stage shows the plugs
        Tick();
    }
    std::vector<Pipe_Animation_Control*> Animations() const {
        std::vector<Pipe_Animation_Control*> out;
        pipes_root->Get_Components(out);
        return out;
    }
    bool Icon_Shown(const Plugin_Control* plug) const { return plug->Active_Icon->Active_Self(); }
    // Press on the plug, drag it to `target`'s screen point in a few moves, let a physics step see
    // it there, release.
    void Drop(Plugin_Control& plug, const eng::Scene_Object& target) {
        const eng::Vec2 from = Screen_Of(plug.Object());
        const eng::Vec2 to = Screen_Of(target);
        plug.On_Pointer_Down(from);
        for (int i = 0; i < 4; ++i) {
            plug.On_Drag((to - from) / 4.0f);
            Tick();
        }
        plug.On_Pointer_Up();
        Tick();
    }
};

TEST_F(Plugs, HeldPlugFollowsThePointerWithItsModelOnAndItsZoneShown) {
    const eng::Vec3 rest = blink->Object().Position();
    EXPECT_EQ(blink->Default_Position, rest);
    blink->On_Pointer_Down(Screen_Of(blink->Object()));
    EXPECT_TRUE(blink->Plugin_On);
    EXPECT_TRUE(blink->Plugin_Point->Active_Self());
    EXPECT_LT(glm::distance(blink->Plugin_Geo_Root->Position(), blink->Plugin_On_Pos->Position()), 1e-4f);
    blink->On_Drag({100, 250});
    const eng::Vec3 expected = camera->Screen_To_World(blink->Prev_Pos, 10.0f);
    EXPECT_LT(glm::distance(blink->Object().Position(), eng::Vec3(expected.x, expected.y, 0)), 1e-3f);
    EXPECT_EQ(eng::Haptics::Of(engine).Count(eng::Haptic_Type::Light_Impact), 1u);
}

TEST_F(Plugs, SecondPlugReplacesTheFirstOnTheSocket) {
    Drop(*blink, *socket);
    ASSERT_EQ(Animations().size(), 1u);
    EXPECT_EQ(Animations()[0]->Animation_Mode, e_Pipe_Animation::Blink);
    EXPECT_TRUE(Icon_Shown(blink));
    EXPECT_FALSE(Icon_Shown(fill));

    Drop(*fill, *socket);
    ASSERT_EQ(Animations().size(), 1u);  // the old pattern's component is gone
    EXPECT_EQ(Animations()[0]->Animation_Mode, e_Pipe_Animation::Fill_Blink);
    EXPECT_FALSE(Icon_Shown(blink));
    EXPECT_TRUE(Icon_Shown(fill));
    Tick(3);
    EXPECT_EQ(Lit_Pattern(), "000");  // fill-blink's first step, not blink's

    // Both plugs are back at rest, switched off.
    for (const Plugin_Control* plug : {blink, fill}) {
        EXPECT_FALSE(plug->Plugin_On);
        EXPECT_FALSE(plug->Plugin_Point->Active_Self());
        EXPECT_TRUE(plug->Touching_Items.empty());
        EXPECT_LT(glm::distance(plug->Object().Position(), plug->Default_Position), 1e-5f);
        EXPECT_LT(glm::distance(plug->Plugin_Geo_Root->Position(), plug->Plugin_Off_Pos->Position()), 1e-4f);
    }
    EXPECT_EQ(Count_Played("Menu_Click"), 2u);
}

TEST_F(Plugs, SamePlugTwiceRestartsItsPattern) {
    Drop(*fill, *socket);
    Tick(40);  // well into the pattern
    EXPECT_EQ(Lit_Pattern(), "111");
    Drop(*fill, *socket);
    ASSERT_EQ(Animations().size(), 1u);
    EXPECT_EQ(Lit_Pattern(), "000");
}

TEST_F(Plugs, DropAwayFromSocketsOrOnAnotherLayerChangesNothing) {
    auto& shelf = engine.Create_Object("Shelf");  // a solid volume that is not a socket
    shelf.Set_Local_Position({0, 2, 0});
    shelf.Add_Component<eng::Box_Collider>().Size = {1, 1, 1};
    auto& empty_spot = engine.Create_Object("Empty_Spot");
    empty_spot.Set_Local_Position({-2, 0, 0});
    for (eng::Scene_Object* target : {&shelf, &empty_spot}) {
        Drop(*blink, *target);
        EXPECT_TRUE(Animations().empty()) << target->Name();
        EXPECT_FALSE(Icon_Shown(blink));
        EXPECT_LT(glm::distance(blink->Object().Position(), blink->Default_Position), 1e-5f);
    }
    EXPECT_EQ(Count_Played("Menu_Click"), 2u);
}

TEST_F(Plugs, ActivateIconMarksExactlyOnePlugWithoutLightingTheSign) {
    fill->Activate_Icon();
    blink->Activate_Icon();
    EXPECT_TRUE(Icon_Shown(blink));
    EXPECT_FALSE(Icon_Shown(fill));
    EXPECT_TRUE(Animations().empty());
}

}  // namespace
}  // namespace neon::testing
