// Pipe_Animation: base of the sign's light patterns — switches each tube between the lit and unlit neon look.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"

namespace eng {
class Engine;
class Skinned_Mesh_Renderer;
}  // namespace eng

namespace neon {

// A plain object owned by Pipe_Animation_Control; it lives exactly as long as that component.
// Patterns run on the engine's real-time clock, so they keep their pace whatever the time scale.
class Pipe_Animation {
public:
    // One row per step, one column per tube; 1 lights the tube, any other value leaves it unlit.
    using Table = std::vector<std::vector<int32_t>>;

    explicit Pipe_Animation(eng::Engine& engine) : engine_(engine) {}
    virtual ~Pipe_Animation() = default;
    Pipe_Animation(const Pipe_Animation&) = delete;
    Pipe_Animation& operator=(const Pipe_Animation&) = delete;

    std::vector<eng::Ref<eng::Skinned_Mesh_Renderer>> Pipes;  // the tubes, in table column order
    double Anim_Start_Time = 0;  // real seconds since start at which the pattern began

    // Takes the tubes and starts the pattern at its first step, now.
    virtual void Start_Animation(const std::vector<eng::Skinned_Mesh_Renderer*>& renderers);
    // Called once per frame by the owning component.
    virtual void Update_Animation() = 0;

protected:
    // Gives tube `index` the lit or the unlit neon material of the settings record. Tubes gone
    // since the start, or a missing record, are skipped.
    void Set_Pipe_Lit(size_t index, bool lit);
    // Row of a `rows`-row table that is due now at `step_duration` seconds a step (0 for an empty table).
    int Current_Row(size_t rows, float step_duration) const;
    // Lights tube k by row[k] (or by row[0] for every tube when `shared_column`).
    void Apply_Row(const std::vector<int32_t>& row, bool shared_column);
    eng::Engine& Engine() const { return engine_; }

private:
    eng::Engine& engine_;
};

}  // namespace neon
