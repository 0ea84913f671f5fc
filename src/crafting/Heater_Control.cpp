#include "crafting/Heater_Control.h"

#include <algorithm>

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "crafting/Tool_Placement.h"
#include "engine/fx/Haptics.h"
#include "engine/fx/Particle_System.h"
#include "engine/physics/Sphere_Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "tube/Pipe_Control.h"
#include "tube/ProceduralCylinder.h"
#include "ui/Audio_Control.h"

namespace neon {

void Heater_Control::Describe(eng::Field_List<Heater_Control>& f) {
    f.Include_Base<Store_Item>();
    f("On_Rotation", &Heater_Control::On_Rotation)("Heater_On_Pos", &Heater_Control::Heater_On_Pos)(
        "Heater_Off_Pos", &Heater_Control::Heater_Off_Pos)("Heater_Geo_Root",
                                                           &Heater_Control::Heater_Geo_Root)(
        "Particles_Root", &Heater_Control::Particles_Root)("Heat_Point", &Heater_Control::Heat_Point)(
        "Heat_Point_Collider", &Heater_Control::Heat_Point_Collider)("Autobend_Heater_Radius",
                                                                     &Heater_Control::Autobend_Heater_Radius)(
        "Regular_Heater_Radius", &Heater_Control::Regular_Heater_Radius);
    f.Operation("Start_Heater", &Heater_Control::Start_Heater);
    f.Operation("Stop_Heater", &Heater_Control::Stop_Heater);
    f.Operation("On_Pointer_Up", &Heater_Control::On_Pointer_Up);
}
ENG_REGISTER_COMPONENT(Heater_Control);

void Heater_Control::Awake() {
    Default_Position = Object().Position();
    Heating_Bones.clear();
    Heater_Particles.clear();
    if (eng::Scene_Object* root = Particles_Root.Get())
        for (eng::Particle_System* system : root->Get_Components_In_Children<eng::Particle_System>(true))
            Heater_Particles.emplace_back(system);
}

void Heater_Control::Update() {
    const Game_Control* game = Orv::Game_Control;
    Player_Control* player = Orv::Player_Control;
    if (!game || !game->Playing || !player)
        return;
    eng::Ref<Pipe_Control> pipe = player->Active_Pipe_Control;
    // By index and re-checked each step: a burst releases the heater (emptying the list) and
    // rebuilds the tube (its bones leave the zone) in the middle of this loop.
    for (size_t i = 0; i < Heating_Bones.size() && pipe; ++i)
        if (const eng::Scene_Object* bone = Heating_Bones[i].Get())
            pipe->Heat_Bone(bone);
}

void Heater_Control::On_Pointer_Down(eng::Vec2 pos) {
    Prev_Pos = pos;
    Move_To_Position(pos);
    Object().Set_Local_Euler_Angles(On_Rotation);
    Heater_On = true;
    Start_Heater();
    if (eng::Sphere_Collider* zone = Heat_Point_Collider.Get()) {
        const bool auto_bend = Orv::Game_Control && Orv::Game_Control->Auto_Bend;
        zone->Radius = auto_bend ? Autobend_Heater_Radius : Regular_Heater_Radius;
    }
}

void Heater_Control::On_Drag(eng::Vec2 delta) {
    Prev_Pos += delta;
    Move_To_Position(Prev_Pos);
}

void Heater_Control::On_Pointer_Up() {
    Heater_On = false;
    Stop_Heater();
    Object().Set_Position(Default_Position);
    Object().Set_Local_Euler_Angles(On_Rotation);
}

void Heater_Control::Move_To_Position(eng::Vec2 pos) {
    Place_Under_Pointer(Object(), pos);
}

void Heater_Control::Start_Heater() {
    Take_Pose(Heater_Geo_Root.Get(), Heater_On_Pos.Get());
    if (eng::Scene_Object* zone = Heat_Point.Get())
        zone->Set_Active(true);
    Set_Flames(true);
    if (Orv::Audio_Control)
        Orv::Audio_Control->Play_Heater();
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Light_Impact, this);
}

void Heater_Control::Stop_Heater() {
    Take_Pose(Heater_Geo_Root.Get(), Heater_Off_Pos.Get());
    if (eng::Scene_Object* zone = Heat_Point.Get())
        zone->Set_Active(false);
    Heating_Bones.clear();
    Set_Flames(false);
    if (Orv::Audio_Control)
        Orv::Audio_Control->Stop_Heater();
    eng::Haptics::Of(Get_Engine()).Play(eng::Haptic_Type::Light_Impact, this);
}

void Heater_Control::On_Trigger_Enter(eng::Collider& other) {
    if (!Heater_On || other.Layer() != ProceduralCylinder::kTube_Bone_Layer)
        return;
    eng::Scene_Object* bone = &other.Object();
    if (std::find(Heating_Bones.begin(), Heating_Bones.end(), bone) == Heating_Bones.end())
        Heating_Bones.emplace_back(bone);
}

void Heater_Control::On_Trigger_Exit(eng::Collider& other) {
    const eng::Scene_Object* bone = &other.Object();
    // Dead entries go too: their bones were destroyed with a rebuilt or unloaded tube.
    std::erase_if(Heating_Bones,
                  [bone](const eng::Ref<eng::Scene_Object>& b) { return !b || b.Get() == bone; });
}

void Heater_Control::Set_Flames(bool on) {
    for (const eng::Ref<eng::Particle_System>& ref : Heater_Particles) {
        eng::Particle_System* system = ref.Get();
        if (!system)
            continue;
        system->Emission_Enabled = on;
        // A system that does not play on its own would stay dark with only its switch on.
        if (on && !system->Is_Playing())
            system->Play();
    }
}

}  // namespace neon
