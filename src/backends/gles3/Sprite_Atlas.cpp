/*
 * Packs sprites into equal square cells of one RGBA image held in memory. Add only reserves a cell
 * and keeps the painter; the first Use of a name runs it and queues the cell's corner.
 * Take_Painted_Cells then hands over the queued corners, and Cell_Level copies out a cell's pixels
 * at a chosen mip level. Sprites come from JSON files or from the library's recipes, and whichever
 * registers a name first keeps it.
 */
#include "backends/gles3/Sprite_Atlas.h"

#include "backends/gles3/Sprite_File.h"
#include "engine/ui/Sprite_Library.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

namespace eng {

Sprite_Atlas::Sprite_Atlas() : pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {
    // The plain sprite: flat rectangles and pictures that name no sprite.
    Add("White", 0.0f, 1.0f, [](Vec2, float) { return Vec4(1.0f); });
    // Painted at once. Key maps an empty name to this sprite, so a lookup without a name finds it.
    Use("White");
}

int Sprite_Atlas::Add_Declared(const Sprite_Library& library, std::vector<std::string>& problems) {
    int added = 0;
    for (const Sprite_Recipe& recipe : library.Recipes()) {
        // The name is recorded before the checks below, so a later call skips it whether it was
        // added or refused, and a problem is reported once.
        if (!taken_.insert(Key(recipe.Name)).second)
            continue;
        if (Find(recipe.Name)) {
            problems.push_back("\"" + recipe.Name +
                               "\": a sprite file has the name of a sprite the game draws");
            continue;
        }
        if (!Add(recipe.Name, recipe.Border, recipe.Aspect, recipe.Paint)) {
            problems.push_back("\"" + recipe.Name + "\": the sprite atlas is full");
            continue;
        }
        ++added;
    }
    return added;
}

// Returns false when the cells have run out or the name, ignoring case, is taken; no cell is used
// up then.
bool Sprite_Atlas::Add(const std::string& name, float border, float aspect, Cell_Painter paint) {
    const int per_row = kSize / kCell;
    if (next_cell_ >= per_row * per_row || sprites_.count(Key(name)))
        return false;
    Entry e;
    e.Cell = next_cell_++;
    // Cells fill row by row: with 8 in a row, cell 10 would sit in column 2, row 1.
    const int cx = (e.Cell % per_row) * kCell, cy = (e.Cell / per_row) * kCell;
    // Sample half a texel inside so edges stay within the cell.
    e.Info.Uv_Min = {(cx + 1.5f) / kSize, (cy + 1.5f) / kSize};
    // 1.5 is the one-texel margin plus half a texel, which puts both corners on the centres of the
    // outermost painted texels.
    e.Info.Uv_Max = {(cx + kCell - 1.5f) / kSize, (cy + kCell - 1.5f) / kSize};
    e.Info.Border = border;
    e.Info.Aspect = aspect;
    e.Paint = std::move(paint);
    sprites_[Key(name)] = std::move(e);
    return true;
}

void Sprite_Atlas::Paint(Entry& e) {
    const int per_row = kSize / kCell;
    const int cx = (e.Cell % per_row) * kCell, cy = (e.Cell / per_row) * kCell;
    // One texel of empty margin keeps bilinear filtering from bleeding between cells.
    const int inner = kCell - 2;
    // The width of one texel in the painter's coordinates, which run from -1 to 1.
    const float texel = 2.0f / inner;
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) {
            // Texel centres, with y pointing up while rows run down: if inner were 4, x would take
            // -0.75, -0.25, 0.25, 0.75 and row 0 would get y = 0.75.
            const Vec2 p{(x + 0.5f) / inner * 2.0f - 1.0f, 1.0f - (y + 0.5f) / inner * 2.0f};
            const Vec4 c = glm::clamp(e.Paint(p, texel), Vec4(0.0f), Vec4(1.0f));
            uint8_t* px = &pixels_[(static_cast<size_t>(cy + 1 + y) * kSize + cx + 1 + x) * 4];
            for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(std::lround(c[k] * 255));
        }
    e.Paint = nullptr;  // painted once; whatever it captured can go
    painted_cells_.push_back({cx, cy});
}

// Gives the cell at `corner` halved `level` times, stopping at one texel; level 0 is a plain copy.
// A cell not painted yet comes out as zeros.
void Sprite_Atlas::Cell_Level(Cell_Corner corner, int level, std::vector<uint8_t>& out) const {
    int n = kCell;
    out.resize(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        std::copy_n(&pixels_[(static_cast<size_t>(corner.Y + y) * kSize + corner.X) * 4], n * 4,
                    &out[static_cast<size_t>(y) * n * 4]);
    // Halved in place, level by level: each texel is written after the four it is made of are read.
    for (int l = 0; l < level && n > 1; ++l) {
        const int half = n / 2;
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x)
                for (int k = 0; k < 4; ++k) {
                    const auto at = [&](int tx, int ty) {
                        return out[(static_cast<size_t>(ty) * n + tx) * 4 + k];
                    };
                    const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                                    at(2 * x + 1, 2 * y + 1);
                    // Adding 2 rounds to nearest: a sum of 10 gives 3, not 2. With n = 4, texel
                    // (1, 0) reads indices 2, 3, 6 and 7 and writes index 1, so nothing still
                    // needed is overwritten.
                    out[(static_cast<size_t>(y) * half + x) * 4 + k] = static_cast<uint8_t>((sum + 2) / 4);
                }
        n = half;
    }
    out.resize(static_cast<size_t>(n) * n * 4);
}

const Sprite_Info* Sprite_Atlas::Use(const std::string& name) {
    auto it = sprites_.find(Key(name));
    if (it == sprites_.end())
        return nullptr;
    // A painter still present means the cell is unpainted, since Paint drops it when done.
    if (it->second.Paint)
        Paint(it->second);
    return &it->second.Info;
}

std::vector<Sprite_Atlas::Cell_Corner> Sprite_Atlas::Take_Painted_Cells() {
    std::vector<Cell_Corner> cells;
    // The swap leaves the queue empty, so a painted cell is handed out once.
    cells.swap(painted_cells_);
    return cells;
}

int Sprite_Atlas::Load_Directory(const std::filesystem::path& dir, std::vector<std::string>& problems) {
    std::error_code ec;
    // A missing directory is no problem to report; it just adds no sprites.
    if (!std::filesystem::is_directory(dir, ec))
        return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Sorted, so that which file wins a full atlas does not depend on the file system.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const auto& path : files) {
        // Shared, because the painter stored by Add needs the file after this loop moves on; it is
        // freed when Paint drops the painter.
        auto file = std::make_shared<Sprite_File>();
        std::string error;
        if (!file->Load(path.string(), error)) {
            problems.push_back(error);
            continue;
        }
        const std::string name = path.stem().string();
        // Names compare without case, so Lamp.json and lamp.json clash and the later one in sorted
        // order is reported.
        if (Find(name)) {
            problems.push_back(path.string() + ": a sprite named \"" + name + "\" already exists");
            continue;
        }
        const float border = file->Border, aspect = file->Aspect;
        if (!Add(name, border, aspect, [file](Vec2 p, float texel) { return file->Paint(p, texel); })) {
            problems.push_back(path.string() + ": the sprite atlas is full");
            continue;
        }
        ++added;
    }
    return added;
}

std::string Sprite_Atlas::Key(const std::string& name) {
    std::string k = name.empty() ? std::string("white") : name;
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char above 127 can have.
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

// Unlike Use, this never paints, so checking whether a name is taken costs no pixels.
const Sprite_Info* Sprite_Atlas::Find(const std::string& name) const {
    auto it = sprites_.find(Key(name));
    return it != sprites_.end() ? &it->second.Info : nullptr;
}

}  // namespace eng
