/*
 * Checks sprites from their JSON text through to the pixels in the atlas. The first tests call
 * Parse and Paint directly and compare colours and error messages. The others fill a Sprite_Atlas,
 * once from files written to a temporary folder and once from sprites declared in a library, and
 * check what is added, what is reported and when pixels appear. The atlas tests depend on order: a
 * sprite is added, then used, and then its painted cell is taken.
 */
#include "backends/gles3/Sprite_File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "backends/gles3/Sprite_Atlas.h"
#include "backends/headless/Headless_Platform.h"
#include "engine/services/Test_Files.h"
#include "engine/ui/Sprite_Library.h"

namespace eng {
namespace {

using nlohmann::json;

TEST(Sprite_File, Later_Shapes_Cover_Earlier_Ones_With_Soft_Edges) {
    Sprite_File f;
    std::string error;
    ASSERT_TRUE(f.Parse(json::parse(R"({"description": "a coin with a hole",
        "shapes": [{"type": "circle", "center": [0, 0], "radius": 0.8, "color": [1, 0.8, 0, 1]},
                   {"type": "box", "center": [0, 0], "size": [0.4, 0.4], "corner": 0.1, "color": [0, 0, 1, 1]},
                   {"type": "segment", "from": [-1, -0.9], "to": [1, -0.9], "width": 0.1, "color": [1, 1, 1, 0.5]},
                   {"type": "polygon", "points": [[0.85, 0.85], [0.95, 0.85], [0.9, 0.95]]},
                   {"type": "ring", "center": [0, 0], "radius": 0.6, "width": 0.05, "color": [0, 1, 0, 1]}]})"),
                        "coin.json", error))
        << error;
    // Edges fade within half a texel, 0.01 here. The samples compared exactly lie farther than
    // that from the edges, so no blending enters into them.
    const float texel = 0.02f;
    EXPECT_EQ(f.Paint({0.0f, 0.0f}, texel), Vec4(0, 0, 1, 1));      // the box on the disc
    EXPECT_EQ(f.Paint({0.45f, 0.0f}, texel), Vec4(1, 0.8f, 0, 1));  // disc only
    // Halfway across the ring's width the distance is -0.025, which is 1.25 texels inside and
    // therefore full coverage.
    EXPECT_EQ(f.Paint({0.6f, 0.0f}, texel), Vec4(0, 1, 0, 1));      // the ring, last, on top
    EXPECT_EQ(f.Paint({0.95f, 0.0f}, texel).w, 0.0f);               // outside everything
    // The point is 0.1 below the disc's edge, so the stripe's own alpha of 0.5 is all that shows.
    EXPECT_NEAR(f.Paint({0.0f, -0.9f}, texel).w, 0.5f, 1e-5f);      // half-transparent stripe
    EXPECT_NEAR(f.Paint({0.8f, 0.0f}, texel).w, 0.5f, 0.01f);       // the disc's edge is half covered
}

// Messages are compared whole, so a change to their wording or to the way a place is written fails
// here. The "colour" case also has an empty shape list: the unknown key is reported because the
// list is checked for emptiness after all keys are read.
TEST(Sprite_File, Errors_Name_The_File_And_The_Place) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shapes": [{"type": "blob"}]})", "s.json: shapes[0].type: unknown shape \"blob\""},
        {R"({"shapes": [{"type": "circle", "size": [1, 1]}]})",
         "s.json: shapes[0].size: not a key of a circle"},
        {R"({"shapes": [{"type": "circle", "color": [1, 1]}]})",
         "s.json: shapes[0].color: expected 4 numbers"},
        {R"({"shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})",
         "s.json: shapes[0].points: expected three or more points"},
        {R"({"shapes": [], "colour": 1})", "s.json: colour: unknown key"},
        {R"({"shapes": []})", "s.json: no \"shapes\" to draw"},
        {R"({"aspect": 0, "shapes": [{"type": "circle"}]})", "s.json: aspect: must be greater than 0"},
    };
    for (const auto& [text, message] : cases) {
        Sprite_File f;
        std::string error;
        EXPECT_FALSE(f.Parse(json::parse(text), "s.json", error)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST(Sprite_Atlas, Loads_Content_Sprites_And_Skips_Bad_Or_Clashing_Files) {
    const eng::testing::Temp_Folder folder{"sprites"};
    const std::filesystem::path& dir = folder.Path();
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    // The circle leaves out center and radius, so the defaults of (0, 0) and 0.5 apply and it
    // covers the middle of the cell sampled below.
    write("icon_leaf.json", R"({"aspect": 0.5, "shapes": [{"type": "circle", "color": [0, 1, 0, 1]}]})");
    write("white.json", R"({"shapes": [{"type": "circle"}]})");  // the atlas's own plain sprite
    write("broken.json", "{");
    // Neither added nor reported: the checks below allow one sprite and two problems.
    write("notes.txt", "not a sprite");
    Sprite_Atlas atlas;
    std::vector<std::string> problems;
    EXPECT_EQ(atlas.Load_Directory(dir, problems), 1);
    ASSERT_EQ(problems.size(), 2u);
    // The order matters here: broken.json is expected before white.json, in order of name.
    EXPECT_NE(problems[0].find("broken.json: not valid JSON"), std::string::npos);
    EXPECT_NE(problems[1].find("a sprite named \"white\" already exists"), std::string::npos);
    const Sprite_Info* leaf = atlas.Find("Icon_Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_FLOAT_EQ(leaf->Aspect, 0.5f);
    // Painted when first used, not before: then the middle of its cell is opaque green, and its
    // rows are the ones to upload.
    const Vec2 mid = (leaf->Uv_Min + leaf->Uv_Max) * 0.5f * static_cast<float>(atlas.Size());
    // Row times atlas width plus column, times four bytes per texel. The pointer is kept across
    // the call to Use, so painting must write into the existing buffer and not reallocate it.
    const uint8_t* px =
        &atlas.Pixels()[(static_cast<size_t>(mid.y) * atlas.Size() + static_cast<size_t>(mid.x)) * 4];
    EXPECT_EQ(px[3], 0);
    // Empties the list, so that the cells taken after Use are those of the leaf alone.
    atlas.Take_Painted_Cells();
    // Names ignore case, and Use must return the same record that Find gave for "Icon_Leaf".
    EXPECT_EQ(atlas.Use("icon_leaf"), leaf);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[3], 255);
    const std::vector<Sprite_Atlas::Cell_Corner> cells = atlas.Take_Painted_Cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_LE(cells[0].Y, mid.y);
    EXPECT_GT(cells[0].Y + Sprite_Atlas::kCell, mid.y);
    EXPECT_LE(cells[0].X, mid.x);
    EXPECT_GT(cells[0].X + Sprite_Atlas::kCell, mid.x);
    EXPECT_TRUE(atlas.Take_Painted_Cells().empty()) << "taken once";
    atlas.Use("icon_leaf");
    EXPECT_TRUE(atlas.Take_Painted_Cells().empty()) << "painted once";
    // Its mipmap levels are its own: the mean of its texels, down to one texel for the cell.
    std::vector<uint8_t> level;
    // Each level halves the side: level 0 is 128 texels square, or 65536 bytes, and level 7 is a
    // single texel of 4 bytes.
    for (int l = 0; l < Sprite_Atlas::kLevels; ++l) {
        atlas.Cell_Level(cells[0], l, level);
        const int n = Sprite_Atlas::kCell >> l;
        ASSERT_EQ(level.size(), static_cast<size_t>(n) * n * 4) << "level " << l;
    }
    double green = 0.0;
    for (int y = 0; y < Sprite_Atlas::kCell; ++y)
        for (int x = 0; x < Sprite_Atlas::kCell; ++x)
            green +=
                atlas.Pixels()[(static_cast<size_t>(cells[0].Y + y) * atlas.Size() + cells[0].X + x) * 4 + 1];
    // level still holds the last one made, a single texel, and its byte 1 is green. The tolerance
    // of 2 leaves room for rounding over the repeated halvings.
    EXPECT_NEAR(level[1], green / (Sprite_Atlas::kCell * Sprite_Atlas::kCell), 2.0);
    // A folder that does not exist adds nothing and must not throw.
    EXPECT_EQ(atlas.Load_Directory(dir / "missing", problems), 0);
}

// The sprites the game declares are taken in once each, as they come; a file's name wins over them.
TEST(Sprite_Atlas, Paints_The_Sprites_The_Game_Declares_Once) {
    Headless_Platform platform;
    Engine engine(platform);
    Sprite_Library& library = Sprite_Library::Of(engine);
    library.Declare(
        {"Dot", 0.2f, 2.0f, [](Vec2 p, float) { return Vec4(1, 0, 0, glm::length(p) < 0.5f ? 1 : 0); }});
    // The atlas holds "White" from the start, so this declaration is refused and reported while
    // "Dot" is added.
    library.Declare({"White", 0.0f, 1.0f, [](Vec2, float) { return Vec4(0.0f); }});
    Sprite_Atlas atlas;
    std::vector<std::string> problems;
    EXPECT_EQ(atlas.Add_Declared(library, problems), 1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"White\": a sprite file has the name"), std::string::npos) << problems[0];
    const Sprite_Info* dot = atlas.Use("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_FLOAT_EQ(dot->Border, 0.2f);
    EXPECT_FLOAT_EQ(dot->Aspect, 2.0f);
    // The middle of the cell is close to the painter's (0, 0), well within its radius of 0.5, so
    // opaque red is expected.
    const Vec2 mid = (dot->Uv_Min + dot->Uv_Max) * 0.5f * static_cast<float>(atlas.Size());
    const uint8_t* px =
        &atlas.Pixels()[(static_cast<size_t>(mid.y) * atlas.Size() + static_cast<size_t>(mid.x)) * 4];
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[3], 255);
    // Taken in already: nothing again, and no second report.
    problems.clear();
    // The refused "White" counts as taken in too; otherwise its problem would be reported again at
    // each call.
    EXPECT_EQ(atlas.Add_Declared(library, problems), 0);
    EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace eng
