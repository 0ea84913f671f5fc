// Tube_Test_Fixture: a headless engine with the registry entries the tube reads, for the tube's tests.
#pragma once

#include <gtest/gtest.h>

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

namespace neon::testing {

// Records what the tube reports to the level's crafting controller, without running the crafting
// modes themselves (its object stays inactive, so the controller never wakes or updates).
struct Recording_Player : neon::Player_Control {
    int Progress_Updates = 0;
    int Bends = 0;
    int Undo_Button_Updates = 0;
    std::vector<eng::Vec3> Explosions;
    void Update_Level_Progress_Immediate() override { ++Progress_Updates; }
    void Pipe_Exploded(eng::Vec3 pos) override { Explosions.push_back(pos); }
    void Pipe_Bent() override { ++Bends; }
    void Update_Undo_Button() override { ++Undo_Button_Updates; }
};

struct Tube_Fixture : ::testing::Test {
    static constexpr float kDt = 1.0f / 50;  // one physics step per frame

    eng::Headless_Platform platform;
    eng::Engine engine{platform};
    neon::Settings* settings = nullptr;
    Recording_Player* player = nullptr;
    neon::Game_Control* game = nullptr;
    eng::Camera* camera = nullptr;

    void SetUp() override {
        engine.Extension<eng::Physics_World>();
        auto& main = engine.Create_Object("Main");
        settings = &main.Add_Component<neon::Settings>();
        settings->Default_Vertex_Color = {10, 20, 30, 255};
        settings->Hot_Vertex_Color = {210, 120, 30, 255};
        settings->Overheat_Vertex_Color = {250, 0, 0, 255};
        settings->Guide_Radius = 0.05f;
        settings->Tube_Material = std::make_shared<eng::Material>("Tube");
        settings->Guide_Tube_Material = std::make_shared<eng::Material>("Guide");
        auto& level = engine.Create_Object("Level_Control");
        level.Set_Active(false);
        player = &level.Add_Component<Recording_Player>();
        // Game_Control's own wake-up wants the whole main scene; only its flags are read here.
        auto& game_object = engine.Create_Object("Game");
        game_object.Set_Active(false);
        game = &game_object.Add_Component<neon::Game_Control>();
        game->Auto_Bend = false;
        auto& cam = engine.Create_Object("Camera");
        cam.Tag = "MainCamera";
        cam.Set_Local_Position({0, 0, -10});
        camera = &cam.Add_Component<eng::Camera>();
        Orv::Settings = settings;
        Orv::Player_Control = player;
        Orv::Game_Control = game;
    }
    void TearDown() override { Orv::Clear(); }

    // A tube object with its renderer and tube component, rebuilt straight at `position`.
    ProceduralCylinder& Make_Tube(const std::string& name, eng::Vec3 position = {0, 0, 0}, int bones = 10) {
        auto& o = engine.Create_Object(name);
        o.Set_Local_Position(position);
        o.Add_Component<eng::Skinned_Mesh_Renderer>();
        auto& tube = o.Add_Component<ProceduralCylinder>();
        tube.Bone_Count = bones;
        tube.Rebuild();
        return tube;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            platform.Advance_Clock(kDt);
            engine.Tick(kDt);
        }
    }
    static float Z(const eng::Scene_Object* o) { return o->Local_Euler_Angles().z; }
};

// One default ten-bone tube, "Pipe", after a frame, so the frame's elapsed time is kDt.
struct One_Tube_Fixture : Tube_Fixture {
    ProceduralCylinder* tube = nullptr;
    void SetUp() override {
        Tube_Fixture::SetUp();
        tube = &Make_Tube("Pipe");
        Tick();
    }
    const eng::Scene_Object* Bone(int i) const { return tube->Bones[static_cast<size_t>(i)].Get(); }
};

}  // namespace neon::testing
