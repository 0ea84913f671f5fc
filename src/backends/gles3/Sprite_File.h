// Sprite_File: a UI sprite described in content as a stack of simple coloured shapes, drawn at start-up.
// Supports: circles, rings, boxes, segments, polygons, nine-slice borders. Does not support: gradients,
// curves, image data.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Transform_Math.h"

namespace eng {

// content/sprites/<name>.json, drawn into the sprite atlas under <name>:
//   {"description": "...", "aspect": 1, "border": 0,
//    "shapes": [{"type": "circle", "center": [0, 0], "radius": 0.8, "color": [1, 0.8, 0.2, 1]}, ...]}
// Shape coordinates run from -1 to 1 across the sprite, y up; later shapes cover earlier ones.
// Types and their keys (besides "type" and "color", RGBA 0..1):
//   circle: center, radius          ring: center, radius, width
//   box: center, size, corner       segment: from, to, width
//   polygon: points (three or more [x, y])
// "aspect" is width / height (for pictures that keep their aspect); "border" the share of each
// side kept unstretched (nine-slice panels). Unknown keys and malformed values are errors.
class Sprite_File {
public:
    float Aspect = 1.0f;
    float Border = 0.0f;

    // Reads a parsed file; false with `error` naming the place (`label` names the file).
    bool Parse(const nlohmann::json& j, const std::string& label, std::string& error);
    // Reads and parses a file.
    bool Load(const std::string& path, std::string& error);
    // Straight-alpha colour at `p`, edges anti-aliased over `texel`.
    Vec4 Paint(Vec2 p, float texel) const;

    size_t Shape_Count() const { return shapes_.size(); }

private:
    struct Shape {
        enum class Kind { Circle, Ring, Box, Segment, Polygon } Type = Kind::Circle;
        Vec2 Center{0.0f}, Size{1.0f}, From{0.0f}, To{0.0f};
        float Radius = 0.5f, Width = 0.1f, Corner = 0.0f;
        std::vector<Vec2> Points;
        Vec4 Color{1.0f};
        float Distance(Vec2 p) const;
    };
    std::vector<Shape> shapes_;
};

}  // namespace eng
