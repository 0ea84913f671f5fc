// Tube_Colouring: a tube's heating, cooling and painting, shown through its vertex colours.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "tube/Heat_Color_Cache.h"

namespace neon {

class ProceduralCylinder;

// Owned by its tube, whose bone and vertex arrays it reads and writes (temperatures, paint, weights,
// Vertex_Colors, Hot_Bones); every operation ends by uploading the colours once. Bone indices are
// the tube's own: the tube looks the node up and reports an unknown one.
//
// A burst rebuilds the tube in the middle of a heating step, so every loop here indexes the tube's
// arrays afresh on every step and checks the bounds again instead of holding iterators or sizes
// across a call.
class Tube_Colouring {
public:
    explicit Tube_Colouring(ProceduralCylinder& tube) : tube_(tube) {}
    Tube_Colouring(const Tube_Colouring&) = delete;
    Tube_Colouring& operator=(const Tube_Colouring&) = delete;

    // One frame of the heater on `bone`: a bone below 1.0 jumps to 1.2, then it gains 12 a second;
    // its vertices are recoloured, and a bone above 1.0 is listed once more for auto-bend.
    void Heat(int bone, float elapsed);
    // Every bone cold at once and every vertex in the default colour; paint flags stay.
    void Cool_All();
    // One frame of cooling, one unit a second, for every warm bone; a bone that reaches 1.0 or less
    // leaves the auto-bend list once.
    void Cool_Slowly(float elapsed);
    // Gives `bone` its paint colour and recolours its vertices as a blend of the bones' paint.
    void Paint(int bone, eng::Color32 color);

    // Vertex `v` from its two bones' heat colours (either may burst the tube) or paint colours.
    void Update_Vertex_Heat_Color(int v);
    void Update_Vertex_Paint_Color(int v);

private:
    // Hands the palette from Settings and the tube's thresholds to the colour cache.
    void Refresh_Palette();
    // The heat colour of `bone`'s temperature; one at the burst temperature bursts the tube.
    eng::Color32 Bone_Heat_Color(int bone);
    void Recolour_Vertex_Heat(int v);
    // Recolours the vertices of the bones in pass_bones_, each once, from every bone's current
    // temperature.
    void Recolour_Bones_Heat();
    void Upload();

    ProceduralCylinder& tube_;
    Heat_Color_Cache heat_colors_;
    // Scratch of Recolour_Bones_Heat, kept so a frame of heat allocates nothing.
    std::vector<int> pass_bones_;
    std::vector<eng::Color32> pass_colors_;
    std::vector<uint32_t> pass_stamps_;  // per vertex: the pass that last recoloured it
    uint32_t pass_ = 0;
};

}  // namespace neon
