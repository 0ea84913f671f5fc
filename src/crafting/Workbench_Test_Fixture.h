// Workbench_Test_Fixture: the real main scene (with its heaters and painters) playing a small two-tube level
// written for the test, on the headless backend at one physics step per frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game_Test_Fixture.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Memory_Key_Value_Store.h"
#include "engine/services/Test_Files.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"

namespace neon::test {

struct Workbench_Fixture : Game_Fixture {
    static constexpr float kDt = 1.0f / 50;  // one physics step per frame
    // Two horizontal tubes of kBones bones, 0.75 long as in the shipped levels, with their base at
    // x = -3: bone i's middle is at x = -2.625 + 0.75 i, tube A at y = 0 and tube B at y = kTube_B_Y.
    static constexpr int kBones = 8;
    static constexpr float kTube_B_Y = 2.0f;

    const eng::testing::Temp_Folder folder{"workbench"};
    const std::filesystem::path dir = folder.Path();
    Player_Control* player = nullptr;
    ProceduralCylinder* tube_a = nullptr;
    ProceduralCylinder* tube_b = nullptr;

    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path content = fs::path(NEON_SOURCE_DIR) / "content";
        for (const char* shared : {"scenes", "prefabs", "materials"})
            fs::copy(content / shared, dir / shared, fs::copy_options::recursive);
        std::ofstream(dir / "scenes/tools_level.json") << Level_Json();

        dt = kDt;
        config.Content_Root = dir;
        ASSERT_NO_FATAL_FAILURE(Boot_With_Store());
        Orv::Game_Control->Levels = {"tools_level"};
        Orv::Game_Control->Auto_Bend = false;
        Frames_Until([] { return Orv::Player_Control && Orv::Game_Control->Playing; }, 100);
        ASSERT_TRUE(Orv::Player_Control) << "the test level never linked";
        player = Orv::Player_Control;
        Find_Tubes();
    }
    void TearDown() override {
        app.reset();
        Orv::Clear();
    }

    eng::Scene_Object& Main(const std::string& path) {
        eng::Scene_Object* o = nullptr;
        for (eng::Scene* scene : Engine().Scenes().Scenes())
            if (!o)
                o = scene->Find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    template <class T>
    T& Tool(const std::string& workbench_path) {
        T* t = Main("Game_Elements_Control/Workbench/" + workbench_path).Get_Component<T>();
        EXPECT_TRUE(t) << workbench_path;
        return *t;
    }
    // Screen point of a world point, as the pointer would press it.
    eng::Vec2 Screen(eng::Vec3 world) {
        const eng::Vec3 s = eng::Camera::Main(Engine())->World_To_Screen(world);
        return {s.x, s.y};
    }
    static eng::Vec3 Bone_Middle(int i, float y = 0) {
        return {-2.625f + 0.75f * static_cast<float>(i), y, 0};
    }
    // How often bone i of `tube` was heated above the hot mark (one work-list entry per heating).
    static long Heatings(const ProceduralCylinder& tube, int i) {
        return std::count(tube.Hot_Bones.begin(), tube.Hot_Bones.end(), i);
    }

private:
    static std::string Tube_Json(const char* name, float y) {
        return std::string(R"({"name": ")") + name + R"(", "position": [-3, )" + std::to_string(y) +
               R"(, 0], "rotation": [0, 0, 270], "components": [{"type": "Skinned_Mesh_Renderer"},
                {"type": "ProceduralCylinder", "Bone_Count": 8, "Segment_Size": 0.25, "Bone_Segment_Count": 3,
                 "Data_String": "0|0|270|0|0|0|20|20|20|0|0"},
                {"type": "Pipe_Control"}]})";
    }
    static std::string Level_Json() {
        return R"({"objects": [{"name": "Level_Control", "components": [
            {"type": "Level_Control", "Player_Control": "Level_Control:Player_Control"},
            {"type": "Player_Control", "Pipes_Root": "Level_Control/Pipes_Root",
             "Guides_Root": "Level_Control/Guides_Root"}],
            "children": [{"name": "Pipes_Root", "children": [)" +
               Tube_Json("Tube_A", 0) + ", " + Tube_Json("Tube_B", kTube_B_Y) +
               R"(]}, {"name": "Guides_Root"}]}]})";
    }
    // The level start has straightened the tubes and entered bending on tube A.
    void Find_Tubes() {
        eng::Scene_Object* pipes = player->Object().Find("Pipes_Root");
        ASSERT_TRUE(pipes);
        tube_a = pipes->Find("Tube_A")->Get_Component<ProceduralCylinder>();
        tube_b = pipes->Find("Tube_B")->Get_Component<ProceduralCylinder>();
        ASSERT_EQ(player->Pipe_Controls.size(), 2u);
        ASSERT_EQ(player->Active_Pipe_Control.Get(), tube_a->Object().Get_Component<Pipe_Control>());
    }
};

}  // namespace neon::test
