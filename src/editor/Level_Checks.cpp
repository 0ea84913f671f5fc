/*
 * Judges a design by geometry and name lookup and reports what it finds, changing nothing.
 * Of_Camera casts two screen corners onto the plane z = 0 to get the allowed rectangle. Run walks
 * each tube's joints, bent and straight, against that rectangle, then looks at the first tube's
 * guide and the plug name.
 */
#include "editor/Level_Checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/Logical_Screen.h"
#include "engine/render/Camera.h"
#include "engine/services/Log_Text.h"

namespace neon {

namespace {

// Where the ray through screen point `s` meets the plane z = 0 (the camera's own x, y if it never does).
eng::Vec2 On_Work_Plane(const eng::Camera& camera, eng::Vec2 s) {
    const eng::Ray ray = camera.Screen_Point_To_Ray(s);
    // A ray almost parallel to the plane would make the division below blow up, so it is caught
    // first.
    if (std::fabs(ray.Direction.z) < 1e-6f)
        return eng::Vec2(ray.Origin);
    // Solves Origin.z + t * Direction.z = 0: from z = -10 with Direction.z = 0.8, t is 12.5.
    const float t = -ray.Origin.z / ray.Direction.z;
    return eng::Vec2(ray.Origin + ray.Direction * t);
}

std::string Point_Text(eng::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

}  // namespace

Play_Area Play_Area::Of_Camera(const eng::Camera& camera) {
    const eng::Vec2 low = On_Work_Plane(camera, {0.0f, kTools_Share * eng::kScreen_Height});
    const eng::Vec2 high =
        On_Work_Plane(camera, {eng::kScreen_Width, (1.0f - kBar_Share) * eng::kScreen_Height});
    Play_Area a;
    // Sorting the corners gives the same area whichever way the camera's x runs in the world;
    // swapped sides would make Contains refuse every point.
    a.Left = std::min(low.x, high.x) + kSide_Margin;
    a.Right = std::max(low.x, high.x) - kSide_Margin;
    a.Bottom = std::min(low.y, high.y);
    a.Top = std::max(low.y, high.y);
    return a;
}

Level_Checks::Level_Checks(Play_Area area, std::vector<std::string> plugs)
    : area_(area), plugs_(std::move(plugs)) {}

// Sums the angles into a running heading and steps one bone length along it, so n angles give n +
// 1 points. From (1, 1) at 90 degrees with angles {0, 90} and bones 0.75 long, the points are (1,
// 1), (0.25, 1) and (0.25, 0.25).
std::vector<eng::Vec2> Level_Checks::Joints(const Tube_Design& tube, const std::vector<float>& angles) {
    const float length = tube.Bone_Length();
    std::vector<eng::Vec2> points{{tube.X, tube.Y}};
    eng::Vec2 p{tube.X, tube.Y};
    float direction = tube.Angle;
    for (float a : angles) {
        direction += a;
        const float r = glm::radians(direction);
        // A tube stands on its local +y; +angle turns +y towards -x.
        p += eng::Vec2(-std::sin(r), std::cos(r)) * length;
        points.push_back(p);
    }
    return points;
}

std::vector<eng::Vec2> Level_Checks::Joints(const Tube_Design& tube, bool straight) {
    return straight ? Joints(tube, std::vector<float>(tube.Guide.size(), 0.0f)) : Joints(tube, tube.Guide);
}

std::vector<Level_Problem> Level_Checks::Run(const Level_Design& design) const {
    std::vector<Level_Problem> problems;
    if (design.Tubes.empty())
        problems.push_back({-1, {}, "the level has no tube"});
    for (size_t i = 0; i < design.Tubes.size(); ++i) {
        const Tube_Design& tube = design.Tubes[i];
        const int index = static_cast<int>(i);
        // Both shapes start at the same base, so a base outside the area gives two problems.
        for (const bool straight : {false, true}) {
            for (const eng::Vec2 p : Joints(tube, straight)) {
                if (area_.Contains(p))
                    continue;
                problems.push_back({index, p,
                                    tube.Name + ": the " + (straight ? "straight tube" : "guide") +
                                        " leaves the play area at " + Point_Text(p)});
                break;  // the first joint out says enough
            }
        }
    }
    // A first guide the straight tube already lies on would be matched before any bend.
    if (!design.Tubes.empty()) {
        // Whole turns count as straight: 360 leaves remainder 0, 30 does not. An empty guide
        // passes all_of too and is reported.
        const Tube_Design& first = design.Tubes.front();
        if (std::all_of(first.Guide.begin(), first.Guide.end(),
                        [](float a) { return std::fmod(a, 360.0f) == 0.0f; }))
            problems.push_back({0, {first.X, first.Y}, first.Name + ": the first tube has no bend"});
    }
    if (!design.Plug.empty() && std::find(plugs_.begin(), plugs_.end(), design.Plug) == plugs_.end())
        problems.push_back(
            {-1, {}, "the workshop has no plug named \"" + eng::Log_Text::Escaped(design.Plug) + "\""});
    return problems;
}

}  // namespace neon
