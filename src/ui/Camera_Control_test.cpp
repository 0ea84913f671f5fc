// The camera's placements and moves, the glow view and the constant-size helper on the real main scene.
#include "ui/Camera_Control.h"

#include <gtest/gtest.h>

#include "core/Game_Control.h"
#include "core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Material_Library.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/scene/Scene_Object.h"
#include "items/Store_Item_Group.h"
#include "ui/Autoscale_On_Camera.h"
#include "ui/Presentation_Fixture.h"

namespace neon {
namespace {

struct Camera_Moves : test::Presentation_Fixture {
    Camera_Control& Control() { return *Orv::Camera_Control; }
    eng::Camera& Cam() { return *Control().Camera; }
    void Expect_At(const eng::Camera& placement) {
        EXPECT_NEAR(glm::length(Cam().Object().Position() - placement.Object().Position()), 0.0f, 1e-4f);
        EXPECT_NEAR(Cam().Field_Of_View, placement.Field_Of_View, 1e-3f);
        EXPECT_GT(std::abs(glm::dot(Cam().Object().Rotation(), placement.Object().Rotation())), 0.99999f);
    }
};

TEST_F(Camera_Moves, TheSceneHasEveryPlacementAndTheMovedCameraIsTheMainOne) {
    ASSERT_TRUE(Control().Camera);
    EXPECT_EQ(Control().Camera.Get(), eng::Camera::Main(Engine()));
    for (auto* p : {&Control().Home_Camera, &Control().Game_Camera, &Control().Auction_Camera,
                    &Control().Upgrade_RS_Camera, &Control().Upgrade_WB_Camera}) {
        ASSERT_TRUE(*p);
        EXPECT_FALSE((*p)->Object().Active_In_Hierarchy());  // a placement never renders
    }
    // The camera as authored already stands on the game placement: what is sized once at load
    // from its distance (the plus spots' constant size) and the first frame then agree with every
    // level start. Moving one in the scene without the other fails here.
    Expect_At(*Control().Game_Camera);
    // Play starts on the game placement, which is where the tools' screen mapping expects it.
    Until_Playing();
    Expect_At(*Control().Game_Camera);
}

TEST_F(Camera_Moves, EachOperationReachesItsPlacementInItsTime) {
    Until_Playing();
    const struct {
        void (Camera_Control::*Move)();
        eng::Ref<eng::Camera> Camera_Control::*Target;
        float Seconds;
    } cases[] = {
        {&Camera_Control::Set_Upgrade_SR_Camera, &Camera_Control::Upgrade_RS_Camera, 0.5f},
        {&Camera_Control::Set_Upgrade_WB_Camera, &Camera_Control::Upgrade_WB_Camera, 0.5f},
        {&Camera_Control::Set_Auction_Camera, &Camera_Control::Auction_Camera, 0.0f},
        {&Camera_Control::Set_Game_Camera, &Camera_Control::Game_Camera, 0.0f},
    };
    for (const auto& c : cases) {
        const eng::Camera& target = *(Control().*c.Target);
        const eng::Vec3 from = Cam().Object().Position();
        (Control().*c.Move)();
        if (c.Seconds > 0) {
            EXPECT_EQ(Cam().Object().Position(), from);  // a tween starts in the frame's late phase
            Seconds(c.Seconds / 2);
            const float part = glm::length(Cam().Object().Position() - from) /
                               glm::length(target.Object().Position() - from);
            EXPECT_GT(part, 0.4f);  // on its way (eased out), not there yet
            EXPECT_LT(part, 0.95f);
            Seconds(c.Seconds / 2 - 0.05f);
            EXPECT_TRUE(Control().Is_Moving());  // the whole duration, not less
            Seconds(0.07f);
        }
        Expect_At(target);
    }
    Control().Set_Home_Camera(true);
    Expect_At(*Control().Home_Camera);
    Control().Set_Game_Camera();
    Control().Set_Home_Camera(false);
    Seconds(0.3f);
    EXPECT_TRUE(Control().Is_Moving());
    Seconds(0.25f);
    EXPECT_FALSE(Control().Is_Moving());
    Expect_At(*Control().Home_Camera);
}

TEST_F(Camera_Moves, ANewMoveEndsTheOneStillRunning) {
    Until_Playing();
    Control().Set_Upgrade_SR_Camera();  // 0.5 s
    Seconds(0.1f);
    Control().Set_Game_Camera();  // at once, during the slow move
    Seconds(0.6f);
    Expect_At(*Control().Game_Camera);  // the slow move did not drag it back to its own target
    Control().Set_Upgrade_SR_Camera();
    Seconds(0.2f);
    Control().Set_Upgrade_WB_Camera();
    Seconds(0.52f);
    Expect_At(*Control().Upgrade_WB_Camera);
}

TEST_F(Camera_Moves, RotationTakesTheShortWayRound) {
    Until_Playing();
    eng::Scene_Object& placement = Engine().Create_Object("Tilted");
    placement.Set_Active(false);
    placement.Set_Local_Euler_Angles({0, 0, 350});
    auto& target = placement.Add_Component<eng::Camera>();
    Cam().Object().Set_Local_Euler_Angles({0, 0, 10});
    Control().Animate_Camera(target, 1.0f);
    Seconds(0.5f);
    const float z = Cam().Object().Euler_Angles().z;
    EXPECT_TRUE(z < 10.0f || z > 350.0f) << z;  // through 0, not through 180
    Seconds(0.52f);
    Expect_At(target);
}

TEST_F(Camera_Moves, AnItemCameraOrElseTheShowroomSide) {
    Until_Playing();
    eng::Scene_Object& o = Engine().Create_Object("Group");
    auto& group = o.Add_Component<Store_Item_Group>();
    Control().Set_Upgrade_Item_Camera(group);
    Seconds(0.55f);
    Expect_At(*Control().Upgrade_RS_Camera);
    eng::Scene_Object& own = Engine().Create_Object("Own_Camera");
    own.Set_Active(false);
    own.Set_Position({1, 2, -8});
    auto& cam = own.Add_Component<eng::Camera>();
    cam.Field_Of_View = 40;
    group.Item_Camera = &own;
    Control().Set_Upgrade_Item_Camera(group);
    Seconds(0.55f);
    Expect_At(cam);
}

TEST_F(Camera_Moves, AShakeJoltsTheCameraAndPutsItBack) {
    Until_Playing();
    const eng::Vec3 home = Cam().Object().Local_Position();
    Control().Camera_Shake();
    Frames(1);
    const float offset = glm::length(Cam().Object().Local_Position() - home);
    EXPECT_GT(offset, 0.0f);
    EXPECT_LE(offset, Control().shakeAmount + 1e-5f);
    Seconds(Control().Cam_Shake_Duration + 0.02f);
    EXPECT_EQ(Cam().Object().Local_Position(), home);
    EXPECT_EQ(Control().shakeDuration, 0.0f);
    // A move owns the camera: a shake asked for during it does nothing, one before it ends.
    Control().Camera_Shake();
    Control().Set_Auction_Camera();
    Frames(2);
    Expect_At(*Control().Auction_Camera);
}

TEST_F(Camera_Moves, GlowViewOnAndOffLeavesLightsEmissionAndIconsAsBefore) {
    Until_Playing();
    Camera_Control& c = Control();
    eng::Material& objects = *Orv::Settings->Objects_Material;
    std::vector<eng::Mesh_Renderer*> icons, shown;
    for (auto* r : Orv::Game_Control->Painters_Root->Get_Components_In_Children<eng::Mesh_Renderer>(true))
        if (r->Object().Name() == "RV_Icon")
            icons.push_back(r);
    ASSERT_FALSE(icons.empty());
    // As on a video-locked painter during painting.
    for (eng::Scene_Object* o = &icons.front()->Object(); o; o = o->Parent()) o->Set_Active(true);
    for (auto* r : icons)
        if (r->Object().Active_In_Hierarchy())
            shown.push_back(r);
    ASSERT_FALSE(shown.empty());
    const std::string icon_material = icons.front()->Shared_Material->Name;
    c.Show_Glow_FX();
    EXPECT_TRUE(c.Glow_Camera->Active_Self());
    EXPECT_FALSE(c.Lights->Active_Self());
    EXPECT_FALSE(objects.Is_Keyword_Enabled("_EMISSION"));
    for (auto* r : shown) EXPECT_EQ(r->Shared_Material->Color, eng::Vec4(0.4f, 0.4f, 0.4f, 1.0f));
    for (auto* r : icons) r->Object().Set_Active(false);  // hidden while dark
    c.Hide_Glow_FX();
    EXPECT_FALSE(c.Glow_Camera->Active_Self());
    EXPECT_TRUE(c.Lights->Active_Self());
    EXPECT_TRUE(objects.Is_Keyword_Enabled("_EMISSION"));
    for (auto* r : icons) EXPECT_EQ(r->Shared_Material->Color, eng::Vec4(1.0f));
    // The tint lives in the icons' own copies, never in the shared material.
    EXPECT_EQ(Engine().Extension<eng::Material_Library>().Get(icon_material)->Color, eng::Vec4(1.0f));
}

TEST_F(Camera_Moves, AutoscaleKeepsTheApparentSize) {
    eng::Scene_Object& cam_object = Engine().Create_Object("Probe_Camera");
    auto& cam = cam_object.Add_Component<eng::Camera>();
    cam.Field_Of_View = 60;
    eng::Scene_Object& o = Engine().Create_Object("Sized");
    o.Set_Active(false);
    o.Set_Position({0, 0, 10});
    auto& autoscale = o.Add_Component<Autoscale_On_Camera>();
    autoscale.Camera = &cam;
    o.Set_Active(true);  // scales when it wakes
    EXPECT_NEAR(o.Local_Scale().x, 0.06f, 1e-6f);
    EXPECT_NEAR(o.Local_Scale().z, 0.06f, 1e-6f);
    autoscale.Fixed_Size = 2;
    o.Set_Position({0, 0, 20});
    autoscale.Auto_Scale();
    EXPECT_NEAR(o.Local_Scale().y, 0.24f, 1e-6f);
}

}  // namespace
}  // namespace neon
