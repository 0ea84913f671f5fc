// Tools_Test_Fixture: a headless level with a sign of real tubes, a camera and the registry entries the
// plugin, light and frame tools use, for their tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/Headless_Platform.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Settings.h"
#include "crafting/Player_Control.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Camera.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Engine.h"
#include "tube/ProceduralCylinder.h"
#include "ui/Audio_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon::testing {

struct Tools_Fixture : ::testing::Test {
    static constexpr float kDt = 1.0f / 50;  // one physics step per frame

    eng::Headless_Platform platform;
    eng::Engine engine{platform, eng::Engine_Config{std::string(NEON_SOURCE_DIR) + "/content", 7}};
    Settings* settings = nullptr;
    Player_Control* player = nullptr;
    Audio_Control* audio = nullptr;
    Game_Screen_Control* game_screen = nullptr;
    eng::Camera* camera = nullptr;
    eng::Scene_Object* pipes_root = nullptr;
    std::shared_ptr<eng::Material> lit = std::make_shared<eng::Material>("Neon_On");
    std::shared_ptr<eng::Material> unlit = std::make_shared<eng::Material>("Neon_Off");

    void SetUp() override {
        engine.Extension<eng::Physics_World>();
        auto& main = engine.Create_Object("Main");
        settings = &main.Add_Component<Settings>();
        settings->Tube_Material = std::make_shared<eng::Material>("Tube");
        settings->Guide_Tube_Material = std::make_shared<eng::Material>("Guide");
        settings->Tube_Paint_Light_On_Material = lit;
        settings->Tube_Paint_Light_Off_Material = unlit;
        audio = &engine.Create_Object("Audio_Control").Add_Component<Audio_Control>();
        // Game_Control's own wake-up wants the whole main scene; only its flags are read here.
        auto& game_object = engine.Create_Object("Game");
        game_object.Set_Active(false);
        auto* game = &game_object.Add_Component<Game_Control>();
        auto& ui_object = engine.Create_Object("UI");
        auto* ui = &ui_object.Add_Component<UI_Control>();
        auto& screen = engine.Create_Object("Game_Screen", &ui_object);
        game_screen = &screen.Add_Component<Game_Screen_Control>();
        auto& next = engine.Create_Object("Next_Button", &screen);
        next.Set_Active(false);
        game_screen->Next_Button = &next;
        ui->Game_Screen_Control = game_screen;

        auto& level = engine.Create_Object("Level_Control");
        player = &level.Add_Component<Player_Control>();
        pipes_root = &engine.Create_Object("Pipes_Root", &level);
        player->Pipes_Root = pipes_root;

        auto& cam = engine.Create_Object("Camera");
        cam.Tag = "MainCamera";
        cam.Set_Local_Position({0, 0, -10});
        camera = &cam.Add_Component<eng::Camera>();

        Orv::Settings = settings;
        Orv::Audio_Control = audio;
        Orv::Game_Control = game;
        Orv::UI_Control = ui;
        Orv::Player_Control = player;
    }
    void TearDown() override { Orv::Clear(); }

    // `n` straight tubes below Pipes_Root, one above the other, as a level's sign.
    void Make_Sign(int n) {
        for (int i = 0; i < n; ++i) {
            auto& o = engine.Create_Object("Pipe_" + std::to_string(i), pipes_root);
            o.Set_Local_Position({-1.0f, 0.8f * static_cast<float>(i), 0});
            o.Add_Component<eng::Skinned_Mesh_Renderer>();
            auto& tube = o.Add_Component<ProceduralCylinder>();
            tube.Bone_Count = 6;
            tube.Rebuild();
        }
    }
    eng::Skinned_Mesh_Renderer& Tube(int i) {
        return *pipes_root->Child(static_cast<size_t>(i))->Get_Component<eng::Skinned_Mesh_Renderer>();
    }
    // One character per tube: '1' lit, '0' unlit, '-' neither neon material.
    std::string Lit_Pattern() {
        std::string s;
        for (size_t i = 0; i < pipes_root->Child_Count(); ++i) {
            const auto& m = Tube(static_cast<int>(i)).Shared_Material;
            s += m == lit ? '1' : m == unlit ? '0' : '-';
        }
        return s;
    }
    // Parts that record their place on wake (plugs, frame parts) need an inactive `parent` here,
    // so they wake at `position` once the parent is shown, as the tool roots are in play.
    eng::Scene_Object& Prefab(const std::string& name, eng::Scene_Object* parent, eng::Vec3 position) {
        auto& o = engine.Loader().Instantiate_Prefab(name, parent);
        o.Set_Local_Position(position);
        return o;
    }
    eng::Vec2 Screen_Of(const eng::Scene_Object& o) const {
        return eng::Vec2(camera->World_To_Screen(o.Position()));
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            platform.Advance_Clock(kDt);
            engine.Tick(kDt);
        }
    }
    size_t Count_Played(const std::string& sound) const {
        size_t n = 0;
        for (const auto& s : audio->Played()) n += s == sound;
        return n;
    }
};

}  // namespace neon::testing
