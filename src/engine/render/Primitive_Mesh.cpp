#include "engine/render/Primitive_Mesh.h"

#include <array>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// Appends one square face: `center` its middle, `right` and `up` half-edges as seen from the front.
// Corners go bottom-left, top-left, top-right, bottom-right, so both triangles are clockwise from
// the front, as the engine's winding rule wants.
void Add_Face(std::vector<Vec3>& p, std::vector<Vec2>& uv, std::vector<uint32_t>& tri, Vec3 center,
              Vec3 right, Vec3 up) {
    const auto base = static_cast<uint32_t>(p.size());
    p.push_back(center - right - up);
    p.push_back(center - right + up);
    p.push_back(center + right + up);
    p.push_back(center + right - up);
    uv.insert(uv.end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
    tri.insert(tri.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<Mesh> Build(std::string_view name, bool cube) {
    std::vector<Vec3> p;
    std::vector<Vec2> uv;
    std::vector<uint32_t> tri;
    const float h = 0.5f;
    if (cube) {
        // Each face seen from outside: its normal points at the viewer; right = cross(up, normal)
        // in the left-handed world.
        Add_Face(p, uv, tri, {0, 0, -h}, {h, 0, 0}, {0, h, 0});   // front (-z)
        Add_Face(p, uv, tri, {0, 0, h}, {-h, 0, 0}, {0, h, 0});   // back (+z)
        Add_Face(p, uv, tri, {h, 0, 0}, {0, 0, h}, {0, h, 0});    // right (+x)
        Add_Face(p, uv, tri, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});  // left (-x)
        Add_Face(p, uv, tri, {0, h, 0}, {h, 0, 0}, {0, 0, h});    // top (+y)
        Add_Face(p, uv, tri, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});  // bottom (-y)
    } else {
        Add_Face(p, uv, tri, {0, 0, 0}, {h, 0, 0}, {0, h, 0});
    }
    auto mesh = std::make_shared<Mesh>(std::string(name));
    const size_t n = p.size();
    mesh->Set_Positions(std::move(p));
    mesh->Set_Uvs(std::move(uv));
    mesh->Set_Triangles(std::move(tri));
    mesh->Set_Colors(std::vector<Color32>(n, Color32(255, 255, 255, 255)));
    mesh->Recalculate_Normals();
    mesh->Recalculate_Bounds();
    return mesh;
}

// Round shapes: the winding is checked against Recalculate_Normals (outward is whatever it makes
// of the engine's winding rule), then the exact normals of the shape replace the computed ones,
// which are poor at poles and seams.
std::shared_ptr<Mesh> Finish_Round(std::string_view name, std::vector<Vec3> p, std::vector<Vec2> uv,
                                   std::vector<uint32_t> tri, std::vector<Vec3> normals,
                                   size_t probe_vertex) {
    const Vec3 probe_outward = normals[probe_vertex];
    auto mesh = std::make_shared<Mesh>(std::string(name));
    const size_t n = p.size();
    mesh->Set_Positions(std::move(p));
    mesh->Set_Uvs(std::move(uv));
    mesh->Set_Colors(std::vector<Color32>(n, Color32(255, 255, 255, 255)));
    mesh->Set_Triangles(tri);
    mesh->Recalculate_Normals();
    if (glm::dot(mesh->Normals()[probe_vertex], probe_outward) < 0.0f) {
        for (size_t i = 0; i + 2 < tri.size(); i += 3) std::swap(tri[i + 1], tri[i + 2]);
        mesh->Set_Triangles(std::move(tri));
    }
    mesh->Set_Normals(std::move(normals));
    mesh->Recalculate_Bounds();
    return mesh;
}

std::shared_ptr<Mesh> Build_Cylinder(std::string_view name) {
    constexpr int kSides = 24;
    std::vector<Vec3> p;
    std::vector<Vec2> uv;
    std::vector<uint32_t> tri;
    std::vector<Vec3> normals;
    // The side: two rings with a seam column, so the UVs wrap once.
    for (int s = 0; s <= kSides; ++s) {
        const float a = 6.2831853f * s / kSides;
        const Vec3 rim{0.5f * std::cos(a), 0.0f, 0.5f * std::sin(a)};
        p.push_back(rim + Vec3(0, -0.5f, 0));
        p.push_back(rim + Vec3(0, 0.5f, 0));
        uv.push_back({static_cast<float>(s) / kSides, 0.0f});
        uv.push_back({static_cast<float>(s) / kSides, 1.0f});
        normals.insert(normals.end(), 2, rim * 2.0f);
    }
    for (int s = 0; s < kSides; ++s) {
        const auto b = static_cast<uint32_t>(2 * s);
        tri.insert(tri.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
    // The caps have vertices of their own, so their edges stay sharp.
    for (float y : {-0.5f, 0.5f}) {
        const auto centre = static_cast<uint32_t>(p.size());
        p.push_back({0.0f, y, 0.0f});
        uv.push_back({0.5f, 0.5f});
        normals.push_back({0.0f, y * 2.0f, 0.0f});
        for (int s = 0; s < kSides; ++s) {
            const float a = 6.2831853f * s / kSides;
            p.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
            uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            normals.push_back({0.0f, y * 2.0f, 0.0f});
        }
        for (int s = 0; s < kSides; ++s) {
            const uint32_t a = centre + 1 + s, b = centre + 1 + (s + 1) % kSides;
            // The two caps face opposite ways: opposite windings.
            if (y > 0)
                tri.insert(tri.end(), {centre, b, a});
            else
                tri.insert(tri.end(), {centre, a, b});
        }
    }
    return Finish_Round(name, std::move(p), std::move(uv), std::move(tri), std::move(normals), 0);
}

std::shared_ptr<Mesh> Build_Sphere(std::string_view name) {
    constexpr int kRings = 12, kSides = 24;
    std::vector<Vec3> p;
    std::vector<Vec2> uv;
    std::vector<uint32_t> tri;
    std::vector<Vec3> normals;
    for (int r = 0; r <= kRings; ++r) {
        const float v = static_cast<float>(r) / kRings;
        const float polar = 3.14159265f * v;
        // Exactly on the axis at the poles, so their triangles are exactly degenerate.
        const float ring = (r == 0 || r == kRings) ? 0.0f : std::sin(polar);
        for (int s = 0; s <= kSides; ++s) {
            const float u = static_cast<float>(s) / kSides;
            const float a = 6.2831853f * u;
            p.push_back({0.5f * ring * std::cos(a), -0.5f * std::cos(polar), 0.5f * ring * std::sin(a)});
            uv.push_back({u, v});
            normals.push_back(glm::normalize(Vec3(ring * std::cos(a), -std::cos(polar), ring * std::sin(a))));
        }
    }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSides; ++s) {
            const auto a = static_cast<uint32_t>(r * (kSides + 1) + s), b = a + kSides + 1;
            tri.insert(tri.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    // Probe a vertex on the equator, which faces +x.
    return Finish_Round(name, std::move(p), std::move(uv), std::move(tri), std::move(normals),
                        static_cast<size_t>(kRings / 2 * (kSides + 1)));
}

}  // namespace

bool Is_Primitive_Mesh_Name(std::string_view name) {
    return name == "Cube" || name == "Quad" || name == "Cylinder" || name == "Sphere";
}

std::shared_ptr<Mesh> Make_Primitive_Mesh(std::string_view name) {
    // Each shape is generated once per process and copied from then on (a scene names a built-in
    // mesh on many objects, and each gets a mesh of its own, sharing the shape's arrays until it
    // changes them). The copies are the very same as a shape generated afresh, version included;
    // the originals are never handed out.
    static const std::array<std::pair<std::string_view, std::shared_ptr<const Mesh>>, 4> kShapes = {{
        {"Cube", Build("Cube", true)},
        {"Quad", Build("Quad", false)},
        {"Cylinder", Build_Cylinder("Cylinder")},
        {"Sphere", Build_Sphere("Sphere")},
    }};
    for (const auto& [shape, mesh] : kShapes)
        if (name == shape)
            return std::make_shared<Mesh>(*mesh);
    return nullptr;
}

}  // namespace eng
