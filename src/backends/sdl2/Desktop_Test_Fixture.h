// Desktop_Test_Fixture: a real window (under Xvfb in CI) with the desktop renderer, and a small lit scene.
// Supports: skipping when no display can be opened. Does not support: a GPU check (the software renderer is
// what CI has).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "backends/sdl2/Desktop_Platform.h"
#include "backends/sdl2/Desktop_Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"

namespace eng::testing {

// Window tests need a display; without one they are skipped (./test starts Xvfb for them). One
// window serves the whole test program: opening and closing X connections for every test made
// SDL fall back to its offscreen driver now and then under Xvfb.
class Desktop_Test : public ::testing::Test {
protected:
    // Never closed: closing would unload the GL and X drivers before the leak checker of the
    // sanitizer build looks, and their start-up allocations would then show as leaks.
    static Desktop_Platform* Shared_Platform(std::string& problem) {
        static Desktop_Platform* platform = nullptr;
        static std::string open_problem;
        if (!platform && open_problem.empty()) {
            auto p = std::make_unique<Desktop_Platform>();
            Window_Options w;
            w.Vsync = false;
            if (p->Open(w))
                platform = p.release();
            else
                open_problem = p->Problem();
        }
        problem = open_problem;
        return platform;
    }

    void SetUp() override {
        // OpenAL Soft's null driver: a real device that plays into nothing.
        setenv("ALSOFT_DRIVERS", "null", 1);
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no DISPLAY; ./test runs these under Xvfb";
        std::string problem;
        Desktop_Platform* p = Shared_Platform(problem);
        // A DISPLAY that names no running server (a closed SSH session, a stopped Xvfb) is not
        // this program's fault: the tests say why they did not run.
        if (!p)
            GTEST_SKIP() << "cannot open a window on DISPLAY=" << display << ": " << problem;
        platform_ = p;
        // Without a usable X server SDL would quietly fall back to an offscreen driver, where
        // nothing these tests look at is drawn.
        if (platform_->Window().Video_Driver() != "x11")
            GTEST_SKIP() << "DISPLAY=" << display << " gave SDL's " << platform_->Window().Video_Driver()
                         << " driver, not x11";
        std::vector<Pointer_Event> stale;
        platform_->Poll_Input(stale);
        platform_->Set_Paused(false);
        platform_->Poll_Input(stale);
        platform_->Set_Muted(false);
    }

    Desktop_Platform& Platform() { return *platform_; }

    // An engine drawn by the desktop presenter (made on first use).
    Engine& Get_Engine() {
        if (!engine) {
            engine = std::make_unique<Engine>(*platform_);
            presenter = std::make_unique<Desktop_Presenter>(*platform_, *engine);
            std::string error;
            EXPECT_TRUE(presenter->Init(error)) << error;
        }
        return *engine;
    }
    // Runs `frames` frames of 1/60 s and returns the picture of the last one. With NEON_TEST_SHOTS
    // set to a folder, every captured picture is also saved there to be looked at.
    const Frame_Image& Run_And_Capture(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (i == frames - 1)
                presenter->Capture_Next_Frame();
            presenter->Frame(1.0f / 60.0f);
        }
        const Frame_Image& img = presenter->Renderer().Captured();
        Keep_Shot(img);
        return img;
    }
    // With NEON_TEST_SHOTS set to a folder, saves `img` there as <test name>_<n>.png.
    void Keep_Shot(const Frame_Image& img) {
        if (const char* dir = std::getenv("NEON_TEST_SHOTS")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string error;
            img.Save_Png(std::string(dir) + "/" + info->name() + "_" + std::to_string(++shots_) + ".png",
                         error);
        }
    }
    int shots_ = 0;

    void TearDown() override {
        presenter.reset();
        engine.reset();
    }

    Desktop_Platform* platform_ = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Desktop_Presenter> presenter;
};

// A camera at (0, 0, -10) looking along +z, tagged as the main camera.
inline Camera& Add_Camera(Engine& engine) {
    Scene_Object& o = engine.Create_Object("Main Camera");
    o.Tag = "MainCamera";
    o.Set_Local_Position({0.0f, 0.0f, -10.0f});
    return o.Add_Component<Camera>();
}

// A tube along x from -length/2 to +length/2 with `bones` bones in a chain (each a child of the
// previous), skinned with two weights per vertex, drawn with `material`.
struct Test_Tube {
    Scene_Object* Root = nullptr;
    std::vector<Scene_Object*> Bones;
    Skinned_Mesh_Renderer* Renderer = nullptr;
};

inline Test_Tube Add_Tube(Engine& engine, float length, float radius, int bones,
                          std::shared_ptr<Material> material, Color32 color = Color32(255, 255, 255, 255),
                          float z = 0.0f) {
    Test_Tube t;
    t.Root = &engine.Create_Object("Tube");
    t.Root->Set_Local_Position({0.0f, 0.0f, z});
    const float step = length / (bones - 1);
    Scene_Object* parent = t.Root;
    for (int b = 0; b < bones; ++b) {
        Scene_Object& bone = engine.Create_Object("Bone_" + std::to_string(b), parent);
        bone.Set_Local_Position({b == 0 ? -length / 2 : step, 0.0f, 0.0f});
        t.Bones.push_back(&bone);
        parent = &bone;
    }
    auto mesh = std::make_shared<Mesh>("test tube");
    const int rings = (bones - 1) * 4 + 1, sides = 16;
    std::vector<Vec3> positions;
    std::vector<Bone_Weight> weights;
    for (int r = 0; r < rings; ++r) {
        const float x = -length / 2 + length * r / (rings - 1);
        const float along = (x + length / 2) / step;
        const int b0 = std::min(static_cast<int>(along), bones - 2);
        const float w1 = along - b0;
        for (int s = 0; s < sides; ++s) {
            const float a = 6.2831853f * s / sides;
            positions.push_back({x, std::cos(a) * radius, std::sin(a) * radius});
            weights.push_back({b0, 1.0f - w1, b0 + 1, w1});
        }
    }
    std::vector<uint32_t> triangles;
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            const uint32_t a = r * sides + s, b = r * sides + (s + 1) % sides, c = a + sides, d = b + sides;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    std::vector<Mat4> binds;
    for (Scene_Object* bone : t.Bones) binds.push_back(bone->World_To_Local() * t.Root->Local_To_World());
    mesh->Set_Positions(std::move(positions));
    mesh->Set_Colors(std::vector<Color32>(mesh->Vertex_Count(), color));
    mesh->Set_Bone_Weights(std::move(weights));
    mesh->Set_Bind_Poses(std::move(binds));
    mesh->Set_Triangles(std::move(triangles));
    mesh->Recalculate_Normals();
    mesh->Recalculate_Bounds();
    t.Renderer = &t.Root->Add_Component<Skinned_Mesh_Renderer>();
    t.Renderer->Shared_Mesh = mesh;
    t.Renderer->Shared_Material = std::move(material);
    for (Scene_Object* bone : t.Bones) t.Renderer->Bones.emplace_back(bone);
    t.Renderer->Root_Bone = t.Bones.front();
    return t;
}

inline int Brightness(glm::u8vec4 c) { return c.x + c.y + c.z; }

}  // namespace eng::testing
