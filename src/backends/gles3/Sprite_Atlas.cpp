#include "backends/gles3/Sprite_Atlas.h"

#include "backends/gles3/Sprite_File.h"
#include "engine/ui/Sprite_Library.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng {

Sprite_Atlas::Sprite_Atlas() : pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {
    // The plain sprite: flat rectangles and pictures that name no sprite.
    Add("White", 0.0f, 1.0f, [](Vec2, float) { return Vec4(1.0f); });
}

int Sprite_Atlas::Add_Declared(const Sprite_Library& library, std::vector<std::string>& problems) {
    int added = 0;
    for (const Sprite_Recipe& recipe : library.Recipes()) {
        if (painted_.count(Key(recipe.Name)))
            continue;
        painted_.insert(Key(recipe.Name));
        if (Find(recipe.Name)) {
            problems.push_back("\"" + recipe.Name + "\": a sprite file has the name of a sprite the game draws");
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

bool Sprite_Atlas::Add(const std::string& name, float border, float aspect, const Cell_Painter& paint) {
    const int per_row = kSize / kCell;
    if (next_cell_ >= per_row * per_row || sprites_.count(Key(name)))
        return false;
    const int cx = (next_cell_ % per_row) * kCell, cy = (next_cell_ / per_row) * kCell;
    ++next_cell_;
    // One texel of empty margin keeps bilinear filtering from bleeding between cells.
    const int inner = kCell - 2;
    const float texel = 2.0f / inner;
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) {
            const Vec2 p{(x + 0.5f) / inner * 2.0f - 1.0f, 1.0f - (y + 0.5f) / inner * 2.0f};
            const Vec4 c = glm::clamp(paint(p, texel), Vec4(0.0f), Vec4(1.0f));
            uint8_t* px = &pixels_[(static_cast<size_t>(cy + 1 + y) * kSize + cx + 1 + x) * 4];
            for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(std::lround(c[k] * 255));
        }
    Sprite_Info info;
    // Sample half a texel inside so edges stay within the cell.
    info.Uv_Min = {(cx + 1.5f) / kSize, (cy + 1.5f) / kSize};
    info.Uv_Max = {(cx + kCell - 1.5f) / kSize, (cy + kCell - 1.5f) / kSize};
    info.Border = border;
    info.Aspect = aspect;
    sprites_[Key(name)] = info;
    return true;
}

int Sprite_Atlas::Load_Directory(const std::filesystem::path& dir, std::vector<std::string>& problems) {
    std::error_code ec;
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
        Sprite_File file;
        std::string error;
        if (!file.Load(path.string(), error)) {
            problems.push_back(error);
            continue;
        }
        const std::string name = path.stem().string();
        if (Find(name)) {
            problems.push_back(path.string() + ": a sprite named \"" + name + "\" already exists");
            continue;
        }
        if (!Add(name, file.Border, file.Aspect,
                 [&file](Vec2 p, float texel) { return file.Paint(p, texel); })) {
            problems.push_back(path.string() + ": the sprite atlas is full");
            continue;
        }
        ++added;
    }
    return added;
}

std::string Sprite_Atlas::Key(const std::string& name) {
    std::string k = name.empty() ? std::string("white") : name;
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

const Sprite_Info* Sprite_Atlas::Find(const std::string& name) const {
    auto it = sprites_.find(Key(name));
    return it != sprites_.end() ? &it->second : nullptr;
}

}  // namespace eng
