// The sprites the game draws in code are known on the headless backend too, so a picture that names a
// sprite neither drawn nor in content/sprites is caught without a window.
#include "ui/Sprite_Shapes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/Game_Test_Fixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite_Library.h"

namespace neon::test {
namespace {

// Names are compared through Key, the form lookups use, so two spellings with the same key count
// as a duplicate.
TEST(Sprite_Shapes, EveryShapeIsDeclaredOnceWithAPainterThatCoversItsMiddle) {
    eng::Headless_Platform platform;
    eng::Engine engine(platform);
    eng::Sprite_Library& library = eng::Sprite_Library::Of(engine);
    Sprite_Shapes::Declare_All(library);
    std::set<std::string> names;
    for (const eng::Sprite_Recipe& r : library.Recipes()) {
        SCOPED_TRACE(r.Name);
        EXPECT_TRUE(names.insert(eng::Sprite_Library::Key(r.Name)).second);
        ASSERT_TRUE(r.Paint);
        // Samples almost at the cell's corner, where the result must still be a valid alpha for
        // both distance shapes and stored alphas.
        const eng::Vec4 edge = r.Paint({0.999f, 0.999f}, 2.0f / 126);
        EXPECT_GE(edge.w, 0.0f);
        EXPECT_LE(edge.w, 1.0f);
    }
    for (const char* name : {"Circle", "Panel", "Coin", "Lock", "Soft_Dot", "Gradient"})
        EXPECT_TRUE(library.Has(name)) << name;
    // Finds "Circle" by its lower-case name. The centre is 0.94 inside the edge, so alpha is 1;
    // (0.99, 0.99) is about 0.46 outside, so it is 0.
    EXPECT_GT(library.Find("circle")->Paint({0, 0}, 2.0f / 126).w, 0.99f);
    EXPECT_LT(library.Find("circle")->Paint({0.99f, 0.99f}, 2.0f / 126).w, 0.01f);
}

struct Main_Scene_Sprites : Game_Fixture {};

TEST_F(Main_Scene_Sprites, EveryPictureNamesASpriteThatExists) {
    // A fatal failure inside Boot returns only from Boot, so this wrapper is what stops the test
    // before it uses the engine.
    ASSERT_NO_FATAL_FAILURE(Boot());
    const eng::Sprite_Library& library = eng::Sprite_Library::Of(Engine());
    size_t pictures = 0;
    for (eng::Scene* scene : Engine().Scenes().Scenes())
        for (eng::Scene_Object* root : scene->Root_Objects())
            for (eng::Picture* picture : root->Get_Components_In_Children<eng::Picture>(true)) {
                ++pictures;
                const std::string& name = picture->Sprite;
                // An empty name and "white" are accepted without a recipe; other names need a
                // declared shape or a JSON file.
                if (name.empty() || eng::Sprite_Library::Key(name) == "white" || library.Has(name))
                    continue;
                const auto file = Shipped_Content() / "sprites" / (eng::Sprite_Library::Key(name) + ".json");
                EXPECT_TRUE(std::filesystem::exists(file))
                    << picture->Object().Name() << " names the sprite \"" << name
                    << "\", which nothing draws";
            }
    // Keeps the test from passing because the loops found few or no pictures to check.
    EXPECT_GT(pictures, 20u);
}

}  // namespace
}  // namespace neon::test
