/*
 * Works out which step of a light table is due from the real time since the start, and gives each
 * tube the lit or unlit shared material. Start_Animation has to run first, because it fills the
 * tube list and sets the time that Current_Row counts from. Apply_Row then turns one table row
 * into one Set_Pipe_Lit call per tube.
 */
#include "crafting/Pipe_Animation.h"

#include <cmath>

#include "core/Orv.h"
#include "core/Settings.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Engine.h"

namespace neon {

void Pipe_Animation::Start_Animation(const std::vector<eng::Skinned_Mesh_Renderer*>& renderers) {
    Pipes.clear();
    for (eng::Skinned_Mesh_Renderer* r : renderers) Pipes.emplace_back(r);
    Anim_Start_Time = engine_.Get_Time().Real_Time;
}

void Pipe_Animation::Set_Pipe_Lit(size_t index, bool lit) {
    if (index >= Pipes.size() || !Orv::Settings)
        return;
    eng::Skinned_Mesh_Renderer* renderer = Pipes[index].Get();
    if (!renderer)
        return;
    renderer->Set_Shared_Material(lit ? Orv::Settings->Tube_Paint_Light_On_Material
                                      : Orv::Settings->Tube_Paint_Light_Off_Material);
}

int Pipe_Animation::Current_Row(size_t rows, float step_duration) const {
    if (rows == 0 || step_duration <= 0)
        return 0;
    const double elapsed = engine_.Get_Time().Real_Time - Anim_Start_Time;
    // A clock read before the start (never expected) counts as the first step.
    const double step = std::floor(std::max(0.0, elapsed) / step_duration);
    // With 12 rows of 0.2 s, 2.5 s gives step 12, which wraps to row 0.
    return static_cast<int>(std::fmod(step, static_cast<double>(rows)));
}

void Pipe_Animation::Apply_Row(const std::vector<int32_t>& row, bool shared_column) {
    for (size_t k = 0; k < Pipes.size(); ++k) {
        const size_t column = shared_column ? 0 : k;
        // A row shorter than the tube list leaves the tubes past its end unlit.
        Set_Pipe_Lit(k, column < row.size() && row[column] == 1);
    }
}

}  // namespace neon
