// Level_Bench: a design's tubes as live game tubes on the work plane — each bench tube in front of its thin
// guide, red markers at problems — and bending by hand with the tube's own heat and bend code.
#pragma once

#include <string>
#include <vector>

#include "editor/Level_Checks.h"
#include "editor/Level_Design.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Engine;
class Scene;
class Scene_Object;
}  // namespace eng

namespace neon {

class Pipe_Control;
class ProceduralCylinder;

class Level_Bench {
public:
    explicit Level_Bench(eng::Engine& engine);
    ~Level_Bench();

    // Rebuilds the bench from `design` (bench tubes, guides), with a marker at each problem that
    // has a place and the play area's outline. Every earlier bench object goes.
    void Show(const Level_Design& design, const std::vector<Level_Problem>& problems, const Play_Area& area);
    // Hides (or shows again) everything on the bench, as when the level is being played.
    void Set_Visible(bool visible);

    // The bench tube `tube`'s cylinder and bend control (null when there is no such tube).
    ProceduralCylinder* Tube(int tube) const;
    Pipe_Control* Bender(int tube) const;
    int Tube_Count() const { return static_cast<int>(tubes_.size()); }
    // The bench tube nearest the screen point `screen` within `reach` pixels (by its joints), or -1.
    int Tube_At(eng::Vec2 screen, float reach) const;
    // Heats the bones of bench tube `tube` whose middles lie within `reach` pixels of `screen`,
    // as the heater's flame does. Returns how many were heated.
    int Heat_At(int tube, eng::Vec2 screen, float reach);
    // Moves bench tube `tube` and its guide so its base is at (x, y), while a drag lasts (the
    // design changes only when the drag ends).
    void Preview_Move(int tube, eng::Vec2 base);
    // Shows bench tube `tube` in the lit material and the others in the glass one (-1: none lit).
    void Highlight(int tube);
    // Each bench tube bone's angle (local z, degrees), base first.
    std::vector<float> Shape(int tube) const;

    // Ends a bend of bench tube `tube` as a release of the pointer does (cools it, stores its shape),
    // without telling the level being played: a bench tube's bends are no tries of its player.
    void Release_Bend(int tube);
    // A bend by hand: heats bones `from` to `to` of bench tube `tube`, presses beside the hot zone,
    // drags the pointer `angle` degrees around it in small steps and lets go — the same press,
    // drag and release a player's finger gives the tube. False with `error` for bad bones.
    bool Hand_Bend(int tube, int from, int to, float angle, std::string& error);

    Level_Bench(const Level_Bench&) = delete;
    Level_Bench& operator=(const Level_Bench&) = delete;

private:
    void Clear();

    eng::Engine& engine_;
    eng::Scene* scene_ = nullptr;
    std::vector<eng::Ref<eng::Scene_Object>> tubes_, guides_;
    int builds_ = 0;
    int highlighted_ = -1;
};

}  // namespace neon
