/*
 * Tests the material cache through a real engine on the headless platform, with JSON files written
 * into a temporary content folder. Each test writes its files first, then asks the library or the
 * scene manager to load them, because loading reads from disk at that moment. The cases follow a
 * material from parsing and sharing, through load errors, to release and use by scene files.
 * Identity is checked by comparing shared pointers, since callers rely on getting one common
 * object.
 */
#include "engine/render/Material_Library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backends/headless/Headless_Platform.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/services/Test_Files.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A content folder of its own per test, removed afterwards.
struct Library_Fixture : ::testing::Test {
    const eng::testing::Temp_Folder folder{"materials"};
    // Initialised from folder, so it must stay declared after it.
    const fs::path root = folder.Path();
    Headless_Platform platform;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        fs::create_directories(root / "materials");
        fs::create_directories(root / "scenes");
        engine = std::make_unique<Engine>(platform, Engine_Config{root, 1});
    }
    // Ends the engine while the platform and the content folder still exist; both outlive this
    // call as fixture members.
    void TearDown() override { engine.reset(); }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and a load on the next line sees the whole text.
        std::ofstream(root / relative) << text;
    }
    Material_Library& Library() { return engine->Extension<Material_Library>(); }

    std::string Load_Error_Of(const std::string& name) {
        try {
            Library().Get(name);
        } catch (const Load_Error& e) {
            return e.what();
        }
        // Contains none of the fragments the callers search for, so a load that wrongly succeeds
        // fails their checks. Exceptions of other types pass through and fail the test.
        return "(no error)";
    }
};

TEST_F(Library_Fixture, Loads_Every_Field_And_Hands_Out_One_Shared_Material) {
    Write("materials/Tube_Glass.json", R"({"description": "the working tube",
        "Shader": "Unlit", "Color": [1, 0.5, 0.25, 0.75], "Use_Vertex_Colors": true,
        "Emission_Color": [2, 2, 2, 1], "Transparent": true, "Keywords": ["_EMISSION", "_FRESNEL"]})");
    auto m = Library().Get("Tube_Glass");
    EXPECT_EQ(m->Name, "Tube_Glass");
    EXPECT_EQ(m->Shader, "Unlit");
    EXPECT_FLOAT_EQ(m->Color.z, 0.25f);
    EXPECT_FLOAT_EQ(m->Color.w, 0.75f);
    EXPECT_TRUE(m->Use_Vertex_Colors);
    EXPECT_TRUE(m->Transparent);
    EXPECT_FLOAT_EQ(m->Emission_Color.x, 2.0f);
    EXPECT_TRUE(m->Is_Keyword_Enabled("_EMISSION") && m->Is_Keyword_Enabled("_FRESNEL"));
    // Compares pointers, not contents: a second parse of the same file would give an equal
    // material but fail here.
    EXPECT_EQ(Library().Get("Tube_Glass"), m);

    Write("materials/Plain.json", "{}");
    auto plain = Library().Get("Plain");
    EXPECT_EQ(plain->Shader, "Standard");
    EXPECT_FALSE(plain->Use_Vertex_Colors || plain->Transparent || plain->Is_Keyword_Enabled("_EMISSION"));
}

TEST_F(Library_Fixture, Bad_Files_And_Names_Fail_With_A_Message_Naming_The_File_And_Key) {
    Write("materials/Broken.json", "{\"Color\": [1, 1,");
    Write("materials/Typo.json", R"({"Colour": [1, 1, 1, 1]})");
    Write("materials/Short.json", R"({"Color": [1, 1, 1]})");
    Write("materials/Flag.json", R"({"Transparent": "yes"})");
    Write("materials/Words.json", R"({"Keywords": "_EMISSION"})");
    Write("materials/List.json", R"([1, 2])");
    struct Case {
        std::string name, expected_part1, expected_part2;
    };
    // The two name cases expect the name itself rather than a path under materials/, and the empty
    // name has to show up as a pair of quotes.
    const Case cases[] = {
        {"Missing", "materials/Missing.json", "not found"},
        {"Broken", "materials/Broken.json", "not valid JSON"},
        {"Typo", "materials/Typo.json", "unknown key \"Colour\""},
        {"Short", "materials/Short.json: Color", "4 numbers"},
        {"Flag", "materials/Flag.json: Transparent", "true or false"},
        {"Words", "materials/Words.json: Keywords", "array"},
        {"List", "materials/List.json", "JSON object"},
        {"../scenes/Main", "../scenes/Main", "not a plain name"},
        {"", "\"\"", "not a plain name"},
    };
    for (const Case& c : cases) {
        const std::string message = Load_Error_Of(c.name);
        EXPECT_NE(message.find(c.expected_part1), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected_part2), std::string::npos) << message;
    }
    EXPECT_EQ(Library().Cached_Count(), 0u);  // nothing half-loaded stays behind
}

TEST_F(Library_Fixture, Unused_Materials_Are_Released_With_The_Scene_Assets) {
    Write("materials/Kept.json", "{}");
    Write("materials/Dropped.json", "{}");
    auto kept = Library().Get("Kept");
    // The returned pointer is discarded at once, which leaves the cache as the only holder.
    Library().Get("Dropped");
    Library().Add(std::make_shared<Material>("Made_In_Code"));
    EXPECT_EQ(Library().Cached_Count(), 3u);
    // Two go: Dropped and Made_In_Code, which only the cache holds. Kept survives through the
    // local pointer.
    EXPECT_EQ(engine->Scenes().Unload_Unused_Assets(), 2u);
    EXPECT_EQ(Library().Find("Kept"), kept);
    // Find never loads, so null proves the entry is gone; Get would read the file again and hide
    // that.
    EXPECT_EQ(Library().Find("Dropped"), nullptr);
    EXPECT_THROW(Library().Add(std::make_shared<Material>("")), std::invalid_argument);
}

TEST_F(Library_Fixture, Scene_Files_Name_Materials_And_Built_In_Meshes) {
    Write("materials/Objects.json", R"({"Keywords": ["_EMISSION"]})");
    Write("scenes/Room.json", R"({"objects": [
        {"name": "Wall", "components": [{"type": "Mesh_Renderer", "Shared_Mesh": "Cube", "Shared_Material": "Objects"}]},
        {"name": "Shelf", "components": [{"type": "Mesh_Renderer", "Shared_Mesh": "Quad", "Shared_Material": "Objects"}]}]})");
    Scene& room = engine->Scenes().Load_Scene_Now("Room");
    auto* wall = room.Find("Wall")->Get_Component<Mesh_Renderer>();
    auto* shelf = room.Find("Shelf")->Get_Component<Mesh_Renderer>();
    ASSERT_TRUE(wall && shelf && wall->Shared_Mesh && wall->Shared_Material);
    // 6 faces with 4 corners each: the cube's faces do not share vertices. The quad is a single
    // such face.
    EXPECT_EQ(wall->Shared_Mesh->Vertex_Count(), 24u);
    EXPECT_EQ(shelf->Shared_Mesh->Vertex_Count(), 4u);
    EXPECT_EQ(wall->Shared_Material, shelf->Shared_Material);
    // The glow switch acts on the one shared material.
    Library().Get("Objects")->Disable_Keyword("_EMISSION");
    EXPECT_FALSE(shelf->Shared_Material->Is_Keyword_Enabled("_EMISSION"));

    Write("scenes/Bad_Material.json", R"({"objects": [
        {"name": "Wall", "components": [{"type": "Mesh_Renderer", "Shared_Material": "Nope"}]}]})");
    Write("scenes/Bad_Mesh.json", R"({"objects": [
        {"name": "Wall", "components": [{"type": "Mesh_Renderer", "Shared_Mesh": "Teapot"}]}]})");
    for (const char* scene : {"Bad_Material", "Bad_Mesh"}) {
        try {
            engine->Scenes().Load_Scene_Now(scene);
            // Reached only when the load did not throw. It records the failure without leaving the
            // loop, so the other scene is still tried.
            ADD_FAILURE() << scene << " loaded";
        } catch (const Load_Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("scenes/") + scene + ".json"), std::string::npos) << message;
            // A missing material is reported by its file, an unknown mesh by the name the scene
            // gave.
            EXPECT_NE(message.find(std::string(scene) == "Bad_Mesh" ? "Teapot" : "materials/Nope.json"),
                      std::string::npos)
                << message;
        }
    }
}

}  // namespace
}  // namespace eng
