// Sprite_Atlas: the UI sprites pictures name, painted into one RGBA texture (no image files).
// Supports: the sprite files of content/sprites and the sprites the game declares in code, added as they
// come, each painted the first time it is drawn. Does not support: image files, replacing a sprite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/Transform_Math.h"

namespace eng {

class Sprite_Library;

struct Sprite_Info {
    Vec2 Uv_Min{0.0f}, Uv_Max{0.0f};  // V grows downward in the texture; Uv_Min is the top left
    float Aspect = 1.0f;              // width / height of the sprite's own shape
    // For panels and bars: the share of the cell on each side that keeps its size (nine-slice);
    // 0 stretches the whole sprite.
    float Border = 0.0f;
};

// Holds "White" (also the empty name) from the start; the sprites the game draws in code come from
// its Sprite_Library (Add_Declared), the content's sprite files from content/sprites. Painting all
// of them takes a good part of a second, and a screen shows few: a sprite gets its cell when it is
// added (so the layout follows the order of adding, whatever is drawn first) and its pixels when
// Use first asks for it.
class Sprite_Atlas {
public:
    Sprite_Atlas();

    // Colour (straight alpha, 0..1) of a cell point `p` in -1..1 (y up); `texel` is the size of
    // one texel in those units, for anti-aliased edges.
    using Cell_Painter = std::function<Vec4(Vec2 p, float texel)>;
    // Gives a new sprite the next free cell, to be painted by `paint` on its first Use. False when
    // the atlas is full or the name (ignoring case) is taken.
    bool Add(const std::string& name, float border, float aspect, Cell_Painter paint);

    // Adds every content/sprites/*.json file (see Sprite_File) under its file name. A file that
    // cannot be read, or names a sprite that exists, is reported in `problems` and skipped.
    // Returns how many were added.
    int Load_Directory(const std::filesystem::path& dir, std::vector<std::string>& problems);

    // Adds the library's sprites that are not in the atlas yet (the library only grows). One
    // whose name a sprite file took, or that no longer fits, is reported in `problems` and skipped.
    // Returns how many were added.
    int Add_Declared(const Sprite_Library& library, std::vector<std::string>& problems);

    // The sprite named `name`, ignoring case ("" is "White"), or null when there is no such sprite;
    // its pixels may not be painted yet.
    const Sprite_Info* Find(const std::string& name) const;
    // As Find, and paints the sprite now if it is not painted yet: for drawing it.
    const Sprite_Info* Use(const std::string& name);

    const std::vector<uint8_t>& Pixels() const { return pixels_; }  // RGBA, rows top down
    // The cells Use painted since the last Take_Painted_Cells, by their top left texel.
    struct Cell_Corner {
        int X = 0, Y = 0;
        bool operator==(const Cell_Corner&) const = default;
    };
    std::vector<Cell_Corner> Take_Painted_Cells();
    bool Cells_Painted() const { return !painted_cells_.empty(); }
    int Size() const { return kSize; }

    // The cell at `corner`, `level` times halved (each texel the mean of the four above it, as a
    // mipmap has it): (kCell >> level) squared RGBA texels, rows top down. Cells lie on multiples
    // of their size, so down to one texel per cell no level mixes two of them, and a newly painted
    // sprite needs only its own cell's levels made and sent.
    void Cell_Level(Cell_Corner corner, int level, std::vector<uint8_t>& out) const;

    static constexpr int kSize = 1536;  // room for 144 sprites
    static constexpr int kCell = 128;
    static constexpr int kLevels = 8;  // 128 texels down to 1: every level a cell has of its own

private:
    static std::string Key(const std::string& name);

    struct Entry {
        Sprite_Info Info;
        int Cell = 0;
        Cell_Painter Paint;  // empty once painted
    };
    void Paint(Entry& e);

    std::vector<uint8_t> pixels_;
    std::unordered_map<std::string, Entry> sprites_;
    std::vector<Cell_Corner> painted_cells_;
    std::unordered_set<std::string> taken_;  // keys of library sprites already taken in
    int next_cell_ = 0;
};

}  // namespace eng
