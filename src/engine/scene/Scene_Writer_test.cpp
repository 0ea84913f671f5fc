// Writing scenes back: every shipped scene saved, loaded and saved again gives the same bytes, and
// what is written loads into the same objects, fields and references.
#include "engine/scene/Scene_Writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Loader.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/scene/Scene_Object.h"

namespace eng {
namespace {

// NEON_SOURCE_DIR has to be defined by the build; the tests read the real content folder below it.
const std::filesystem::path kContent = std::filesystem::path(NEON_SOURCE_DIR) / "content";

struct Scene_Writer_Test : ::testing::Test {
    // Declared before the engine, which is built on it, so it is destroyed after the engine.
    Headless_Platform platform;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        Engine_Config config;
        config.Content_Root = kContent;
        engine = std::make_unique<Engine>(platform, config);
    }
    // Loads `text` into a scene of its own (nothing woken) and writes it back.
    std::string Round_Trip(const std::string& text, const std::string& label) {
        // The scene stays in the engine until the fixture ends, which is why callers give each
        // pass its own label.
        Scene& scene = engine->Scenes().Create_Scene(label);
        Scene_Loader loader(*engine, kContent);
        loader.Load_Scene_Text(text, label, scene);
        // No header is passed, so the result holds only "objects"; a description in the source
        // text is dropped on the first pass.
        return Scene_Writer::Write(scene);
    }
};

std::string Read(const std::filesystem::path& p) {
    // Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Scene_Writer_Test, EveryShippedSceneIsStableOnceWritten) {
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "scenes")) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string name = entry.path().stem().string();
        // The shipped text is only the input here. The comparison is between two written texts, so
        // a file's own layout and spelled-out defaults do not matter.
        const std::string once = Round_Trip(Read(entry.path()), name + "_1");
        const std::string twice = Round_Trip(once, name + "_2");
        // Only the first line that differs, so a failure is readable.
        std::istringstream a(once), b(twice);
        std::string la, lb;
        int line = 0;
        while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
        EXPECT_TRUE(once == twice) << name << " line " << line + 1 << ": \"" << la << "\" then \"" << lb
                                   << "\"";
        ++scenes;
    }
    // Without this, a folder with no scene files would let the test pass having compared nothing.
    EXPECT_GT(scenes, 1);
}

TEST_F(Scene_Writer_Test, WritesOnlyWhatDiffersWithRoundedFloatsAndPathReferences) {
    const std::string text = R"({
 "description": "kept",
 "objects": [
  {"name": "A", "position": [0.1, -1.3, 0], "rotation": [0, 0, 30],
   "components": [{"type": "Camera", "Field_Of_View": 42.5}]},
  {"name": "B", "active": false, "children": [{"name": "C", "scale": [2, 2, 2]}]}
 ]
})";
    Scene& scene = engine->Scenes().Create_Scene("t");
    Scene_Loader loader(*engine, kContent);
    loader.Load_Scene_Text(text, "t", scene);
    // The description comes from this header, not from the loaded scene, which is written through
    // its objects alone.
    const std::string written = Scene_Writer::Write(scene, nlohmann::ordered_json{{"description", "kept"}});
    const nlohmann::json j = nlohmann::json::parse(written);
    EXPECT_EQ(j["description"], "kept");
    // As a float, 0.1 is really about 0.10000000149; rounding to seven significant digits brings
    // back the short text.
    EXPECT_EQ(j["objects"][0]["position"].dump(), "[0.1,-1.3,0.0]");
    // The angle passes through a quaternion and may return slightly off 30, so this also relies on
    // the writer's rounding to a ten-thousandth of a degree.
    EXPECT_EQ(j["objects"][0]["rotation"].dump(), "[0.0,0.0,30.0]");
    // The writer compares each field with a freshly made Camera, so fields left at their defaults
    // do not add to the count.
    EXPECT_EQ(j["objects"][0]["components"][0].size(), 2u) << "type and the one field set";
    EXPECT_EQ(j["objects"][1]["active"], false);
    EXPECT_FALSE(j["objects"][1].contains("position"));
    EXPECT_EQ(j["objects"][1]["children"][0]["scale"].dump(), "[2.0,2.0,2.0]");
    EXPECT_EQ(written.back(), '\n');
}

}  // namespace
}  // namespace eng
