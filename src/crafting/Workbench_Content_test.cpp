// The shipped heaters and painters of the main scene: wired as their tools expect, at rest as they
// should be, and picked by a ray through the point where they stand.
#include <gtest/gtest.h>

#include "crafting/Barometer_Control.h"
#include "crafting/Heater_Control.h"
#include "crafting/Painter_Control.h"
#include "crafting/Spray_Effect_Control.h"
#include "crafting/Workbench_Test_Fixture.h"
#include "engine/fx/Particle_System.h"
#include "engine/physics/Physics_World.h"
#include "engine/physics/Sphere_Collider.h"
#include "engine/render/Renderer_Component.h"

namespace neon::test {
namespace {

struct Workbench_Content : Workbench_Fixture {
    template <class T>
    std::vector<T*> Tools(const char* root) {
        return Main(std::string("Game_Elements_Control/Workbench/") + root)
            .Get_Components_In_Children<T>(true);
    }
    // The tool a press at the screen point of `o` would pick (the ray's first collider, then up).
    template <class T>
    T* Picked_At(const eng::Scene_Object& o) {
        const eng::Ray ray = eng::Camera::Main(Engine())->Screen_Point_To_Ray(Screen(o.Position()));
        auto hit = Engine().Extension<eng::Physics_World>().Raycast(ray);
        return hit ? hit->Collider->Object().Get_Component_In_Parent<T>() : nullptr;
    }
    // A tool's own body collider: solid, so its own contacts never count as bones in its zone.
    static bool Solid_Body(const eng::Scene_Object& o) {
        const eng::Collider* body = o.Get_Component<eng::Collider>();
        return body && !body->Is_Trigger;
    }
};

TEST_F(Workbench_Content, EveryHeaterIsWiredAndRestsSwitchedOff) {
    const auto heaters = Tools<Heater_Control>("Heaters_Root");
    ASSERT_GE(heaters.size(), 3u);
    int in_use = 0;
    for (Heater_Control* h : heaters) {
        SCOPED_TRACE(h->Object().Name());
        in_use += h->State == Unlockabe_Item::e_Item_State::In_Use;
        EXPECT_EQ(h->Object().Active_Self(), h->State == Unlockabe_Item::e_Item_State::In_Use);
        EXPECT_TRUE(Solid_Body(h->Object()));
        ASSERT_TRUE(h->Heat_Point && h->Heat_Point_Collider && h->Heater_Geo_Root && h->Heater_On_Pos &&
                    h->Heater_Off_Pos && h->Particles_Root);
        EXPECT_EQ(&h->Heat_Point_Collider->Object(), h->Heat_Point.Get());
        EXPECT_TRUE(h->Heat_Point_Collider->Is_Trigger);
        EXPECT_NE(h->Heat_Point->Layer, ProceduralCylinder::kTube_Bone_Layer);
        EXPECT_FALSE(h->Heat_Point->Active_Self());
        EXPECT_GT(h->Autobend_Heater_Radius, h->Regular_Heater_Radius);
    }
    EXPECT_EQ(in_use, 1);
    EXPECT_EQ(heaters.front()->State, Unlockabe_Item::e_Item_State::In_Use);
    // A press where the heater in use stands lifts it.
    EXPECT_EQ(Picked_At<Heater_Control>(heaters.front()->Object()), heaters.front());
}

TEST_F(Workbench_Content, EveryPainterIsWiredAndTheVideoLockedOneShowsItsIcon) {
    player->Switch_To_Painting_Mode();
    const auto painters = Tools<Painter_Control>("Painters_Root");
    ASSERT_GE(painters.size(), 4u);
    bool fixed = false, gradient = false, video = false;
    for (Painter_Control* p : painters) {
        SCOPED_TRACE(p->Object().Name());
        using S = Unlockabe_Item::e_Item_State;
        fixed = fixed || !p->Colorful;
        gradient = gradient || (p->Colorful && p->Colorful_Gradient.Keys().size() >= 2);
        video = video || p->State == S::Watch_Ads_Locked;
        EXPECT_FALSE(p->Toggle_Item);  // several painters stand on the workbench together
        EXPECT_EQ(p->Object().Active_Self(), p->State == S::In_Use || p->State == S::Watch_Ads_Locked);
        EXPECT_TRUE(Solid_Body(p->Object()));
        ASSERT_TRUE(p->Paint_Point && p->Barometer && p->Barometer->Barometer_Tip && p->Spray_Effect &&
                    p->Spray_Effect->Spray_Particle && p->Spray_Effect->Spray_Image && p->Tube_Model &&
                    p->RV_Icon && p->New_Item_Shine && p->Painter_Geo_Root);
        EXPECT_FALSE(p->Paint_Point->Active_Self());
        EXPECT_NE(p->Paint_Point->Layer, ProceduralCylinder::kTube_Bone_Layer);
        EXPECT_FALSE(p->Barometer->Object().Active_Self());
        EXPECT_FALSE(p->Spray_Effect->Object().Active_Self());
        EXPECT_EQ(p->RV_Icon->Active_Self(), p->State == S::Watch_Ads_Locked);
        EXPECT_EQ(p->RV_Icon->Name(), "RV_Icon");
        if (p->Object().Active_In_Hierarchy()) {
            EXPECT_EQ(Picked_At<Painter_Control>(p->Object()), p);
        }
    }
    EXPECT_TRUE(fixed && gradient && video);
    EXPECT_EQ(painters.front()->State, Unlockabe_Item::e_Item_State::In_Use);
}

}  // namespace
}  // namespace neon::test
