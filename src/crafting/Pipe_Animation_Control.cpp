/*
 * Turns the chosen mode into a running light pattern and drives it. Start_Animation gathers the
 * tubes, builds a new pattern object and hands them over; Update passes the tick on to that object
 * and does nothing before the first start. Animation_Mode is read at the start, so a later change
 * has no effect until Start_Animation runs again.
 */
#include "crafting/Pipe_Animation_Control.h"

#include "crafting/PA_All_On_Animation.h"
#include "crafting/PA_Blink_Animation.h"
#include "crafting/PA_Fill_Blink_Animation.h"
#include "crafting/PA_Fill_Random_Animation.h"
#include "crafting/PA_Fill_Two_Ways_Animation.h"
#include "engine/render/Skinned_Mesh_Renderer.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Pipe_Animation_Control::Describe(eng::Field_List<Pipe_Animation_Control>& f) {
    f("Animation_Mode", &Pipe_Animation_Control::Animation_Mode);
    f.Operation("Start_Animation", &Pipe_Animation_Control::Start_Animation);
}
ENG_REGISTER_COMPONENT(Pipe_Animation_Control);

std::unique_ptr<Pipe_Animation> Pipe_Animation_Control::Create_Animation(e_Pipe_Animation mode,
                                                                         eng::Engine& engine) {
    switch (mode) {
        case e_Pipe_Animation::All_On: return std::make_unique<PA_All_On_Animation>(engine);
        case e_Pipe_Animation::Fill_Blink: return std::make_unique<PA_Fill_Blink_Animation>(engine);
        case e_Pipe_Animation::Fill_Two_Ways: return std::make_unique<PA_Fill_Two_Ways_Animation>(engine);
        case e_Pipe_Animation::Random: return std::make_unique<PA_Fill_Random_Animation>(engine);
        // Leaves the switch for the final return, which also catches values outside the enum, so
        // the result is never null.
        case e_Pipe_Animation::Blink: break;
    }
    return std::make_unique<PA_Blink_Animation>(engine);
}

void Pipe_Animation_Control::Start_Animation() {
    const std::vector<eng::Skinned_Mesh_Renderer*> tubes =
        Object().Get_Components_In_Children<eng::Skinned_Mesh_Renderer>(false);
    // The assignment destroys the pattern that ran before, with its tube list and start time.
    Pipe_Anim = Create_Animation(Animation_Mode, Get_Engine());
    Pipe_Anim->Start_Animation(tubes);
}

void Pipe_Animation_Control::Update() {
    if (Pipe_Anim)
        Pipe_Anim->Update_Animation();
}

}  // namespace neon
