/*
 * Lists tube bones that touch the heat zone and heats them through the active tube on each played
 * frame. A press switches the heater on, which lets contacts onto the list; the release clears the
 * list and turns the flames off. Contacts and Update share that list, and heating a bone can
 * itself trigger the release.
 */
#include "crafting/Heater_Control.h"

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Player_Control.h"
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
    // Records the rest position that the release returns to.
    Hand_Tool::Awake();
    Heating_Bones.clear();
    Heater_Particles.clear();
    // With no particle root the list stays empty and Set_Flames has nothing to switch.
    if (eng::Scene_Object* root = Particles_Root.Get())
        for (eng::Particle_System* system : root->Get_Components_In_Children<eng::Particle_System>(true))
            Heater_Particles.emplace_back(system);
}

void Heater_Control::Update() {
    const Game_Control* game = Orv::Game_Control;
    Player_Control* player = Orv::Player_Control;
    // Pausing play stops the heating but keeps the list, so bones still in the zone are heated
    // again once play resumes.
    if (!game || !game->Playing || !player)
        return;
    // The tube is picked once per frame, and the loop ends if it is destroyed on the way. Bones of
    // other tubes are passed to it as well; the active tube ignores them.
    eng::Ref<Pipe_Control> pipe = player->Active_Pipe_Control;
    // By index and re-checked each step: a burst releases the heater (emptying the list) and
    // rebuilds the tube (its bones leave the zone) in the middle of this loop.
    for (size_t i = 0; i < Heating_Bones.size() && pipe; ++i)
        if (const eng::Scene_Object* bone = Heating_Bones[i].Get())
            pipe->Heat_Bone(bone);
}

Hand_Tool::Parts Heater_Control::Tool_Parts() const {
    return {Heater_Geo_Root.Get(), Heater_On_Pos.Get(), Heater_Off_Pos.Get(), Heat_Point.Get()};
}

void Heater_Control::Switch_On() {
    // Set before the zone is shown, because On_Trigger_Enter turns away contacts while this is
    // false.
    Heater_On = true;
    Start_Heater();
    if (eng::Sphere_Collider* zone = Heat_Point_Collider.Get()) {
        // Without a Game_Control the regular radius applies. The radius is chosen only here, so a
        // setting changed while the heater is held waits for the next press.
        const bool auto_bend = Orv::Game_Control && Orv::Game_Control->Auto_Bend;
        zone->Radius = auto_bend ? Autobend_Heater_Radius : Regular_Heater_Radius;
    }
}

void Heater_Control::Switch_Off() {
    // Cleared before the list is emptied, so a contact arriving during the shutdown cannot be
    // listed again.
    Heater_On = false;
    Stop_Heater();
}

void Heater_Control::Start_Heater() {
    Show_Held(true);
    Set_Flames(true);
    if (Orv::Audio_Control)
        Orv::Audio_Control->Play_Heater();
    Light_Haptic();
}

void Heater_Control::Stop_Heater() {
    Show_Held(false);
    // Also ends an Update loop that is running: its next size check sees 0.
    Heating_Bones.clear();
    Set_Flames(false);
    if (Orv::Audio_Control)
        Orv::Audio_Control->Stop_Heater();
    Light_Haptic();
}

void Heater_Control::On_Trigger_Enter(eng::Collider& other) {
    // The layer test keeps other objects in the zone off the list, and List_Once keeps a bone that
    // is reported twice from being heated twice a frame.
    if (Heater_On && other.Layer() == ProceduralCylinder::kTube_Bone_Layer)
        List_Once(Heating_Bones, other.Object());
}

// Needs no check of layer or switch, since taking off an object that was never listed changes
// nothing for the others.
void Heater_Control::On_Trigger_Exit(eng::Collider& other) { Unlist(Heating_Bones, other.Object()); }

void Heater_Control::Set_Flames(bool on) {
    for (const eng::Ref<eng::Particle_System>& ref : Heater_Particles) {
        eng::Particle_System* system = ref.Get();
        if (!system)
            continue;
        // Switching off stops only the emission and leaves the system playing, so the next press
        // may find it still running and need not start it again.
        system->Emission_Enabled = on;
        // A system that does not play on its own would stay dark with only its switch on.
        if (on && !system->Is_Playing())
            system->Play();
    }
}

}  // namespace neon
