// Sprite_Atlas: the UI sprites that content names, drawn in code into one RGBA texture (no image files).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Transform_Math.h"

namespace eng {

struct Sprite_Info {
    Vec2 Uv_Min{0.0f}, Uv_Max{0.0f};  // V grows downward in the texture; Uv_Min is the top left
    float Aspect = 1.0f;               // width / height of the sprite's own shape
    // For panels and bars: the share of the cell on each side that keeps its size (nine-slice);
    // 0 stretches the whole sprite.
    float Border = 0.0f;
};

// Built-in sprites: "White" (also the empty name), "Circle", "Ring", "Soft_Dot", "Rounded_Rect",
// "Panel", "Bar", "Star", "Check", "Cross", "Plus", "Arrow_Left", "Arrow_Right", "Arrow_Up",
// "Play", "Coin", "Lock", "Heart", "Video", "Gradient". White shapes are tinted by the picture's
// colour; "Coin" carries its own gold.
class Sprite_Atlas {
public:
    Sprite_Atlas();

    // The sprite named `name`, ignoring case ("" is "White"), or null when there is no such sprite.
    const Sprite_Info* Find(const std::string& name) const;
    static const std::vector<std::string>& Names();

    const std::vector<uint8_t>& Pixels() const { return pixels_; }  // RGBA, rows top down
    int Size() const { return kSize; }

    static constexpr int kSize = 1024;
    static constexpr int kCell = 128;

private:
    static std::string Key(const std::string& name);

    std::vector<uint8_t> pixels_;
    std::unordered_map<std::string, Sprite_Info> sprites_;
};

}  // namespace eng
