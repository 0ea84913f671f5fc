// Heater_Control: the bending mode's hand-held heater; heats the tube bones inside its heat zone each frame.
#pragma once

#include <vector>

#include "crafting/Hand_Tool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"

namespace eng {
class Collider;
class Particle_System;
class Sphere_Collider;
}  // namespace eng

namespace neon {

// At rest the heater stands at Default_Position, switched off, its heat zone hidden. A press
// (from Player_Control) puts its origin under the pointer on the world plane z = 0 and switches
// it on: the model takes the on marker's pose, the zone shows, flames and sound start. Drags move
// it with the pointer; the release switches it off and puts it back. While on, every tube bone
// (layer 8) that enters the zone is listed and heated once per frame while the game is played.
class Heater_Control : public Hand_Tool {
    ENG_COMPONENT(Heater_Control)
public:
    // --- set in the scene (and the tool's On_Rotation) ---
    eng::Ref<eng::Scene_Object> Heater_On_Pos;           // pose marker of the model while heating
    eng::Ref<eng::Scene_Object> Heater_Off_Pos;          // pose marker of the model while off
    eng::Ref<eng::Scene_Object> Heater_Geo_Root;         // the visible model
    eng::Ref<eng::Scene_Object> Particles_Root;          // parent of the flame particle systems
    eng::Ref<eng::Scene_Object> Heat_Point;              // the heat zone object, shown only while heating
    eng::Ref<eng::Sphere_Collider> Heat_Point_Collider;  // the zone's trigger, on Heat_Point
    float Autobend_Heater_Radius = 2.5f;  // zone radius (collider units) with automatic bending on
    float Regular_Heater_Radius = 1.5f;   // zone radius with automatic bending off

    // --- run time ---
    // Every flame system below Particles_Root, inactive ones included, gathered at wake. Each
    // system's own Emission_Enabled is its emission switch.
    std::vector<eng::Ref<eng::Particle_System>> Heater_Particles;
    bool Heater_On = false;
    // Bones inside the zone, in order of entry, each once. Weak: they belong to the level's tubes.
    std::vector<eng::Ref<eng::Scene_Object>> Heating_Bones;

    void Awake() override;
    // Heats the listed bones of the active tube once, while the game is played.
    void Update() override;

    // Pressed, dragged and released as every hand tool (the release also comes on a tube burst).
    // The zone radius follows the automatic-bending setting at the moment of the press.
    // Model to the on marker, zone shown, flames and heater sound on, a light haptic.
    void Start_Heater();
    // Model to the off marker, zone hidden and emptied, flames and sound off, a light haptic.
    void Stop_Heater();

    // Contacts of the heat zone (Heat_Point_Control passes them on). A tube bone entering while the
    // heater is on is listed; anything leaving is taken off the list. The engine also calls these for
    // the heater's own colliders, so its body collider must stay solid (solid colliders only meet
    // triggers, never the solid tube bones).
    void On_Trigger_Enter(eng::Collider& other) override;
    void On_Trigger_Exit(eng::Collider& other) override;

protected:
    Parts Tool_Parts() const override;
    void Switch_On() override;
    void Switch_Off() override;

private:
    void Set_Flames(bool on);
};

}  // namespace neon
