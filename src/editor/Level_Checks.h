// Level_Checks: what makes a level playable — every tube, bent and straight, inside the camera's play area
// above the tools, a first guide that needs bending, a plug the workshop has — as problems with places.
#pragma once

#include <string>
#include <vector>

#include "editor/Level_Design.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Camera;
class Scene_Object;
}  // namespace eng

namespace neon {

// The part of the work plane (z = 0) where tubes may lie, in world units.
struct Play_Area {
    float Left = 0, Right = 0, Bottom = 0, Top = 0;

    // Shares of the logical screen kept for the tools' rest places (bottom) and the progress bar
    // with its buttons (top), and the world margin at either side (more than a tube's radius).
    static constexpr float kTools_Share = 0.23f;
    static constexpr float kBar_Share = 0.15f;
    static constexpr float kSide_Margin = 0.35f;

    // What `camera` shows of the work plane between the tools and the bar, less the side margins.
    static Play_Area Of_Camera(const eng::Camera& camera);
    bool Contains(eng::Vec2 p) const { return p.x >= Left && p.x <= Right && p.y >= Bottom && p.y <= Top; }
};

struct Level_Problem {
    int Tube = -1;        // index into the design's tubes; -1: the level as a whole
    eng::Vec2 At{0.0f};   // world point of the problem (a joint), when Tube >= 0
    std::string Message;  // one line, beginning with the tube's name when there is one
};

class Level_Checks {
public:
    // `plugs`: the plug names the workshop offers (a design naming another is a problem).
    Level_Checks(Play_Area area, std::vector<std::string> plugs);

    const Play_Area& Area() const { return area_; }
    const std::vector<std::string>& Plugs() const { return plugs_; }

    // Every problem of `design`, tube by tube, in order; empty when the level is fine.
    std::vector<Level_Problem> Run(const Level_Design& design) const;

    // World joints of `tube` in the plane z = 0, base first: in its guide shape, or straight (as
    // the player gets it). Each bone turns the rest of the tube by its angle.
    static std::vector<eng::Vec2> Joints(const Tube_Design& tube, bool straight);
    static std::vector<eng::Vec2> Joints(const Tube_Design& tube, const std::vector<float>& angles);

private:
    Play_Area area_;
    std::vector<std::string> plugs_;
};

}  // namespace neon
