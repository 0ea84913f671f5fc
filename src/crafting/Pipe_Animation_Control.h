// Pipe_Animation_Control: runs the sign's light pattern; a plug adds it to the level's Pipes_Root object.
#pragma once

#include <cstdint>
#include <memory>

#include "crafting/Pipe_Animation.h"
#include "engine/scene/Component.h"

namespace neon {

// The sign's light patterns, one per plug. Any other value plays as Blink.
enum class e_Pipe_Animation : int32_t {
    All_On = 0,
    Blink = 1,
    Fill_Blink = 2,
    Fill_Two_Ways = 3,
    Random = 4
};

class Pipe_Animation_Control : public eng::Component {
    ENG_COMPONENT(Pipe_Animation_Control)
public:
    e_Pipe_Animation Animation_Mode = e_Pipe_Animation::All_On;  // set before Start_Animation
    std::unique_ptr<Pipe_Animation> Pipe_Anim;                   // the running pattern, owned

    // The pattern object for `mode` (Blink for an unknown value), not yet started.
    static std::unique_ptr<Pipe_Animation> Create_Animation(e_Pipe_Animation mode, eng::Engine& engine);
    // Takes the skinned renderers of this object and its active descendants (hierarchy order)
    // as the tubes and starts a new pattern for Animation_Mode from its first step.
    void Start_Animation();
    // Advances the pattern.
    void Update() override;
};

}  // namespace neon
