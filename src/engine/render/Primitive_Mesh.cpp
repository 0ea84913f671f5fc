#include "engine/render/Primitive_Mesh.h"

#include <array>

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

}  // namespace

bool Is_Primitive_Mesh_Name(std::string_view name) {
    return name == "Cube" || name == "Quad";
}

std::shared_ptr<Mesh> Make_Primitive_Mesh(std::string_view name) {
    if (name == "Cube")
        return Build(name, true);
    if (name == "Quad")
        return Build(name, false);
    return nullptr;
}

}  // namespace eng
