/*
 * Moves the panel between two marker poses and hands the level's sign over to it.
 * Set_Show_Position reparents Pipes_Root under Neon_Show_Pos, and Set_Default_Position destroys
 * what hangs there, so a sign that has been shown does not return to the level. In both, the
 * panel's pose is taken before the early returns, so it moves even with no sign or holder.
 */
#include "crafting/Neon_Panel_Control.h"

#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/scene/Engine.h"
#include "crafting/Tool_Placement.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Neon_Panel_Control::Describe(eng::Field_List<Neon_Panel_Control>& f) {
    f("Panel_Object", &Neon_Panel_Control::Panel_Object)("Default_Pos", &Neon_Panel_Control::Default_Pos)(
        "Show_Pos", &Neon_Panel_Control::Show_Pos)("Neon_Show_Pos", &Neon_Panel_Control::Neon_Show_Pos);
    f.Operation("Set_Show_Position", &Neon_Panel_Control::Set_Show_Position);
    f.Operation("Set_Default_Position", &Neon_Panel_Control::Set_Default_Position);
}
ENG_REGISTER_COMPONENT(Neon_Panel_Control);

void Neon_Panel_Control::Set_Show_Position() {
    Take_Pose(Panel_Object.Get(), Show_Pos.Get());
    eng::Scene_Object* holder = Neon_Show_Pos.Get();
    eng::Scene_Object* sign = Orv::Player_Control ? Orv::Player_Control->Pipes_Root.Get() : nullptr;
    if (!holder || !sign) {
        Get_Engine().Log().Warning(Object().Name() + ": Set_Show_Position(): no sign to show!");
        return;
    }
    // Parenting comes first, because the local values below are meant relative to the holder.
    sign->Set_Parent(holder);
    sign->Set_Local_Position({0.0f, 0.0f, 0.0f});
    sign->Set_Local_Rotation({1.0f, 0.0f, 0.0f, 0.0f});
    sign->Set_Local_Scale({1.0f, 1.0f, 1.0f});
}

void Neon_Panel_Control::Set_Default_Position() {
    Take_Pose(Panel_Object.Get(), Default_Pos.Get());
    eng::Scene_Object* holder = Neon_Show_Pos.Get();
    if (!holder)
        return;
    // The rising index reaches each child only as long as Destroy leaves the child list unchanged
    // during the loop.
    for (size_t i = 0; i < holder->Child_Count(); ++i) Get_Engine().Destroy(*holder->Child(i));
}

}  // namespace neon
