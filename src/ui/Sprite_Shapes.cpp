/*
 * Paints the UI sprites from formulas over a cell running from -1 to 1 with y up. Each table entry
 * maps a point to a colour plus a fourth value: a signed distance, or an alpha stored at or below
 * -10. Declare_All gives the library one wrapper per entry, which turns that fourth value into the
 * final alpha when called. Outlines combine the distance helpers, with min for a union and max for
 * an intersection.
 */
#include "ui/Sprite_Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/ui/Sprite_Library.h"

namespace neon {

namespace {

using eng::Vec2;
using eng::Vec4;

// Signed distances in cell units (-1..1 across the cell), negative inside.
float Sd_Circle(Vec2 p, float r) { return glm::length(p) - r; }
// `half` is the outer half size, rounding included: the box is shrunk by `corner`, then grown
// back. For Panel at (0.97, 0), q is (0.5, -0.47), its length part is 0.5, and taking off the
// corner 0.5 gives 0, the edge.
float Sd_Box(Vec2 p, Vec2 half, float corner) {
    const Vec2 q = glm::abs(p) - half + Vec2(corner);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}
float Sd_Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width;
}
// Convex or star polygon by even-odd test with the distance to its edges.
float Sd_Polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge counts when p.y lies from its lower end up to, but not including, its upper end,
        // so a vertex level with p that joins two rising edges counts once. Each crossing flips
        // the sign, so the points may run either way round.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}
std::vector<Vec2> Star_Points(int points, float outer, float inner) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and steps by pi / points: 5 points give 10 vertices 36 degrees apart,
        // outer at even i.
        const float a = 3.14159265f * 0.5f + i * 3.14159265f / points;
        const float r = i % 2 ? inner : outer;
        v.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return v;
}

struct Shape {
    const char* Name;
    float Border;
    // Colour (rgb) and coverage distance for a point, y up; distances at or below -10 carry an
    // explicit alpha instead (soft shapes).
    std::function<Vec4(Vec2)> Paint;
};

Vec4 White(float sd) { return {1, 1, 1, sd}; }

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"Circle", 0.0f, [](Vec2 p) { return White(Sd_Circle(p, 0.94f)); }},
        {"Ring", 0.0f, [](Vec2 p) { return White(std::fabs(Sd_Circle(p, 0.82f)) - 0.12f); }},
        {"Soft_Dot", 0.0f,
         [](Vec2 p) {
             // Alpha encoded directly: a glow fading to the rim (negative distance means opaque).
             const float r = glm::length(p);
             // Squared for a quicker falloff: at r = 0.5 alpha is 0.25, and from r = 1 outwards it
             // is 0.
             const float a = std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), 2.0f);
             return Vec4(1, 1, 1, -10.0f - a);
         }},
        {"Rounded_Rect", 0.3f, [](Vec2 p) { return White(Sd_Box(p, Vec2(0.97f), 0.55f)); }},
        {"Panel", 0.3f,
         [](Vec2 p) {
             const float outer = Sd_Box(p, Vec2(0.97f), 0.5f);
             // A faint inner bevel so panels read as objects.
             const float shade = std::clamp(0.86f + 0.14f * p.y, 0.0f, 1.0f);
             return Vec4(shade, shade, shade, outer);
         }},
        {"Bar", 0.45f, [](Vec2 p) { return White(Sd_Box(p, Vec2(0.97f, 0.9f), 0.88f)); }},
        {"Star", 0.0f, [](Vec2 p) { return White(Sd_Polygon(p, Star_Points(5, 0.95f, 0.42f))); }},
        {"Check", 0.0f,
         [](Vec2 p) {
             return White(std::min(Sd_Segment(p, {-0.65f, 0.05f}, {-0.2f, -0.45f}, 0.14f),
                                   Sd_Segment(p, {-0.2f, -0.45f}, {0.7f, 0.55f}, 0.14f)));
         }},
        {"Cross", 0.0f,
         [](Vec2 p) {
             return White(std::min(Sd_Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f),
                                   Sd_Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f)));
         }},
        {"Plus", 0.0f,
         [](Vec2 p) {
             return White(std::min(Sd_Box(p, {0.75f, 0.16f}, 0.08f), Sd_Box(p, {0.16f, 0.75f}, 0.08f)));
         }},
        {"Arrow_Left", 0.0f,
         [](Vec2 p) {
             return White(Sd_Polygon(p, {{0.5f, 0.8f}, {-0.6f, 0.0f}, {0.5f, -0.8f}}));
         }},
        {"Arrow_Right", 0.0f,
         [](Vec2 p) {
             return White(Sd_Polygon(p, {{-0.5f, 0.8f}, {-0.5f, -0.8f}, {0.6f, 0.0f}}));
         }},
        {"Arrow_Up", 0.0f,
         [](Vec2 p) {
             return White(Sd_Polygon(p, {{-0.8f, -0.5f}, {0.8f, -0.5f}, {0.0f, 0.6f}}));
         }},
        {"Play", 0.0f,
         [](Vec2 p) {
             return White(Sd_Polygon(p, {{-0.55f, 0.75f}, {-0.55f, -0.75f}, {0.75f, 0.0f}}));
         }},
        {"Coin", 0.0f,
         [](Vec2 p) {
             const float r = glm::length(p);
             // Darkens the band from 0.66 to 0.78 of the radius as an engraved rim.
             const float rim = std::fabs(r - 0.72f) < 0.06f ? 0.75f : 1.0f;
             const float light = 0.85f + 0.15f * (p.y - p.x) * 0.7f;
             return Vec4(1.0f * light * rim, 0.78f * light * rim, 0.18f * rim, Sd_Circle(p, 0.94f));
         }},
        {"Lock", 0.0f,
         [](Vec2 p) {
             const float body = Sd_Box(p - Vec2(0.0f, -0.3f), {0.62f, 0.48f}, 0.12f);
             const float shackle = std::fabs(Sd_Circle(p - Vec2(0.0f, 0.22f), 0.38f)) - 0.11f;
             // Keeps the arch only above y = 0.1; below that, 1.0 counts as far outside, so min
             // falls back to the body.
             const float upper = p.y > 0.1f ? shackle : 1.0f;
             // Negated, so the max below cuts the keyhole out of the body.
             const float hole = -Sd_Circle(p - Vec2(0.0f, -0.28f), 0.12f);
             return White(std::max(std::min(body, upper), hole));
         }},
        {"Heart", 0.0f,
         [](Vec2 p) {
             // Folding x about the axis lets one lobe and half a tip describe both sides.
             const Vec2 q{std::fabs(p.x), p.y + 0.15f};
             const float lobes = Sd_Circle(q - Vec2(0.38f, 0.28f), 0.42f);
             const float tip = Sd_Polygon(q, {{0.0f, -0.85f}, {0.76f, 0.14f}, {0.0f, 0.5f}, {-0.01f, 0.5f}});
             return White(std::min(lobes, tip));
         }},
        {"Video", 0.0f,
         [](Vec2 p) {
             const float body = Sd_Box(p - Vec2(-0.15f, 0.0f), {0.55f, 0.42f}, 0.12f);
             const float lens = Sd_Polygon(p, {{0.45f, 0.0f}, {0.9f, 0.4f}, {0.9f, -0.4f}});
             return White(std::min(body, lens));
         }},
        {"Gradient", 0.0f,
         [](Vec2 p) { return Vec4(1, 1, 1, -10.0f - std::clamp((p.y + 1.0f) * 0.5f, 0.0f, 1.0f)); }},
    };
    return shapes;
}

}  // namespace

void Sprite_Shapes::Declare_All(eng::Sprite_Library& library) {
    for (const Shape& shape : Shapes()) {
        // The painter keeps a reference into the static table, which must therefore stay unchanged
        // after it is built; a reference to a local copy would dangle.
        const auto& paint = shape.Paint;
        library.Declare({shape.Name, shape.Border, 1.0f, [&paint](Vec2 p, float texel) {
                             const Vec4 c = paint(p);
                             // A distance becomes an edge ramp one texel wide: 0 gives 0.5, half a
                             // texel inside gives 1, half a texel outside gives 0. A stored alpha
                             // is unpacked instead, so -10.25 gives 0.25.
                             const float alpha =
                                 c.w <= -10.0f ? -(c.w + 10.0f) : std::clamp(0.5f - c.w / texel, 0.0f, 1.0f);
                             return Vec4(c.x, c.y, c.z, alpha);
                         }});
    }
}

}  // namespace neon
