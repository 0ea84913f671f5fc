/*
 * Turns a sprite's JSON description into a list of shapes and computes the sprite's colour at a
 * given point. Load reads the file and hands the parsed JSON to Parse, which checks it key by key
 * and fills shapes_, Aspect and Border; Paint then walks shapes_ in file order and blends by each
 * shape's signed distance. The helpers report a bad value by throwing through Fail, and Parse
 * turns that into its error text and false result. Parse has to succeed before Paint has anything
 * to draw.
 */
#include "backends/gles3/Sprite_File.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

namespace eng {

namespace {

using json = nlohmann::json;

// Carries a finished message from any depth of the parsing helpers to the catch in Parse, so the
// helpers can return plain values.
struct Parse_Error {
    std::string Message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw Parse_Error{where + ": " + what};
}

float Number(const json& j, const std::string& where) {
    if (!j.is_number() || !std::isfinite(j.get<double>()))
        Fail(where, "expected a number");
    return j.get<float>();
}

template <int N>
glm::vec<N, float> Vector(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != N)
        Fail(where, "expected " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = Number(j[i], where);
    return v;
}

// Signed distance to a rounded box centred on the origin, negative inside. The box is shrunk by
// the corner radius and the result grown back by it. With half 0.2 by 0.2, corner 0.1 and p (0.45,
// 0), q is (0.35, -0.1), giving 0.35 + 0 - 0.1 = 0.25, the gap to the right side.
float Sd_Box(Vec2 p, Vec2 half, float corner) {
    const Vec2 q = glm::abs(p) - half + Vec2(corner);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

}  // namespace

// Negative inside, 0 on the edge and positive outside, in sprite units; Paint's edge softening
// depends on that sign and scale.
float Sprite_File::Shape::Distance(Vec2 p) const {
    switch (Type) {
        case Kind::Circle: return glm::length(p - Center) - Radius;
        case Kind::Ring: return std::fabs(glm::length(p - Center) - Radius) - Width * 0.5f;
        case Kind::Box:
            // The corner is capped at half the shorter side, so a 0.4 by 0.4 box rounds to a
            // circle of radius 0.2 at most.
            return Sd_Box(p - Center, Size * 0.5f, std::min(Corner, std::min(Size.x, Size.y) * 0.5f));
        case Kind::Segment: {
            const Vec2 pa = p - From, ba = To - From;
            const float len2 = glm::dot(ba, ba);
            // h is how far along the segment the nearest point lies, from 0 to 1. The clamp gives
            // the stroke round ends, and the length test turns equal end points into a dot instead
            // of dividing by 0.
            const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * h) - Width * 0.5f;
        }
        case Kind::Polygon: {
            // Distance to the nearest edge, negative inside (even-odd rule).
            float d = glm::dot(p - Points[0], p - Points[0]);
            float sign = 1.0f;
            // j trails i by one and starts at the last point, so the closing edge is included
            // without repeating the first point in the file.
            for (size_t i = 0, j = Points.size() - 1; i < Points.size(); j = i, ++i) {
                const Vec2 e = Points[j] - Points[i], w = p - Points[i];
                const float len2 = glm::dot(e, e);
                const Vec2 b = w - e * (len2 > 0 ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
                d = std::min(d, glm::dot(b, b));
                // An edge counts when p's height lies between its ends and p is on the proper side
                // of it. Pairing >= with < makes a corner shared by two edges count for one of
                // them, so a line through a corner does not flip the sign twice.
                const bool c1 = p.y >= Points[i].y, c2 = p.y<Points[j].y, c3 = e.x * w.y> e.y * w.x;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                    sign = -sign;
            }
            // d holds squared distances up to here, so one square root serves the whole polygon.
            return sign * std::sqrt(d);
        }
    }
    return 1.0f;
}

bool Sprite_File::Parse(const json& j, const std::string& label, std::string& error) {
    try {
        if (!j.is_object())
            Fail(label, "expected an object");
        shapes_.clear();
        for (const auto& [key, value] : j.items()) {
            const std::string where = label + ": " + key;
            if (key == "description") {
                if (!value.is_string())
                    Fail(where, "expected a string");
            } else if (key == "aspect") {
                Aspect = Number(value, where);
                if (!(Aspect > 0.0f))
                    Fail(where, "must be greater than 0");
            } else if (key == "border") {
                Border = Number(value, where);
                // The border is taken from both sides, so staying below 0.5 leaves a middle to
                // stretch: 0.2 leaves 0.6 of the cell.
                if (Border < 0.0f || Border >= 0.5f)
                    Fail(where, "must be at least 0 and below 0.5");
            } else if (key == "shapes") {
                if (!value.is_array())
                    Fail(where, "expected a list of shapes");
                for (size_t i = 0; i < value.size(); ++i) {
                    const json& s = value[i];
                    const std::string at = where + "[" + std::to_string(i) + "]";
                    if (!s.is_object() || !s.contains("type") || !s["type"].is_string())
                        Fail(at, "a shape needs a \"type\"");
                    const std::string type = s["type"].get<std::string>();
                    // The keys each type accepts, besides "type" and "color". The lookup comes
                    // before the assignments below, so a key valid for another type, such as
                    // "size" on a circle, is refused. A new type needs an entry here and a case in
                    // Distance.
                    static const std::map<std::string, std::pair<Shape::Kind, std::set<std::string>>> kinds =
                        {
                            {"circle", {Shape::Kind::Circle, {"center", "radius"}}},
                            {"ring", {Shape::Kind::Ring, {"center", "radius", "width"}}},
                            {"box", {Shape::Kind::Box, {"center", "size", "corner"}}},
                            {"segment", {Shape::Kind::Segment, {"from", "to", "width"}}},
                            {"polygon", {Shape::Kind::Polygon, {"points"}}},
                        };
                    auto kind = kinds.find(type);
                    if (kind == kinds.end())
                        Fail(at + ".type", "unknown shape \"" + type + "\"");
                    Shape shape;
                    shape.Type = kind->second.first;
                    for (const auto& [k, v] : s.items()) {
                        const std::string field = at + "." + k;
                        if (k == "type")
                            continue;
                        // Colours out of range are clamped, not refused, which keeps the coverage
                        // in Paint within 0 to 1.
                        if (k == "color")
                            shape.Color = glm::clamp(Vector<4>(v, field), Vec4(0.0f), Vec4(1.0f));
                        else if (!kind->second.second.count(k))
                            Fail(field, "not a key of a " + type);
                        else if (k == "center")
                            shape.Center = Vector<2>(v, field);
                        else if (k == "size")
                            shape.Size = Vector<2>(v, field);
                        else if (k == "from")
                            shape.From = Vector<2>(v, field);
                        else if (k == "to")
                            shape.To = Vector<2>(v, field);
                        else if (k == "radius")
                            shape.Radius = Number(v, field);
                        else if (k == "width")
                            shape.Width = Number(v, field);
                        else if (k == "corner")
                            shape.Corner = Number(v, field);
                        else if (k == "points") {
                            if (!v.is_array() || v.size() < 3)
                                Fail(field, "expected three or more points");
                            for (size_t p = 0; p < v.size(); ++p)
                                shape.Points.push_back(
                                    Vector<2>(v[p], field + "[" + std::to_string(p) + "]"));
                        }
                    }
                    // The count check above runs when "points" is present; this catches a polygon
                    // without the key, whose first point Distance would read.
                    if (shape.Type == Shape::Kind::Polygon && shape.Points.empty())
                        Fail(at, "a polygon needs \"points\"");
                    shapes_.push_back(std::move(shape));
                }
            } else {
                Fail(where, "unknown key");
            }
        }
        if (shapes_.empty())
            Fail(label, "no \"shapes\" to draw");
    } catch (const Parse_Error& e) {
        error = e.Message;
        // Drops the shapes read before the error, so a failed Parse leaves nothing to paint.
        shapes_.clear();
        return false;
    }
    return true;
}

bool Sprite_File::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    return Parse(j, path, error);
}

Vec4 Sprite_File::Paint(Vec2 p, float texel) const {
    // Each shape is laid over the ones before it.
    Vec3 rgb(0.0f);
    float alpha = 0.0f;
    for (const Shape& s : shapes_) {
        // The edge fades over one texel: with texel 0.02, distance 0 gives 0.5, 0.005 gives 0.25,
        // and 0.01 or more gives 0.
        const float coverage = std::clamp(0.5f - s.Distance(p) / texel, 0.0f, 1.0f) * s.Color.w;
        // Besides saving work, this keeps out above 0 for the division below.
        if (coverage <= 0.0f)
            continue;
        // The colour is divided by the combined alpha because the result is straight alpha. A
        // half-transparent shape on an opaque one gives 0.5 + 1 * 0.5 = 1 and an even mix of the
        // two colours.
        const float out = coverage + alpha * (1.0f - coverage);
        rgb = (Vec3(s.Color) * coverage + rgb * alpha * (1.0f - coverage)) / out;
        alpha = out;
    }
    return Vec4(rgb, alpha);
}

}  // namespace eng
