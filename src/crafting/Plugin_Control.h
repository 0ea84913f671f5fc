// Plugin_Control: a plug of the plugin stage — dragged onto a socket, it replaces the sign's light pattern.
#pragma once

#include <vector>

#include "crafting/Pipe_Animation_Control.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform_Math.h"
#include "items/Store_Item.h"

namespace neon {

// The plugs are siblings below Plugins_Root. Player_Control forwards press, drag and release
// while a plug is held; Plugin_Point_Control forwards the contacts of the plug's contact zone.
class Plugin_Control : public Store_Item {
    ENG_COMPONENT(Plugin_Control)
public:
    static constexpr int kSocket_Layer = 11;

    e_Pipe_Animation Animation_Mode = e_Pipe_Animation::All_On;  // the pattern this plug starts
    eng::Vec3 On_Rotation{0.0f};                  // local Euler degrees while held and after a release
    eng::Ref<eng::Scene_Object> Plugin_On_Pos;    // marker: the model's world pose while held
    eng::Ref<eng::Scene_Object> Plugin_Off_Pos;   // marker: the model's world pose at rest
    eng::Ref<eng::Scene_Object> Plugin_Geo_Root;  // the visible model
    eng::Ref<eng::Scene_Object> Plugin_Point;     // the contact zone, shown only while held
    eng::Ref<eng::Scene_Object> Active_Icon;      // shown on the chosen plug of the group
    eng::Vec3 Default_Position{0.0f};             // world rest position, recorded on wake
    eng::Vec2 Prev_Pos{0.0f};                     // screen pixels the plug follows
    bool Plugin_On = false;                       // held
    std::vector<eng::Ref<eng::Scene_Object>> Touching_Items;  // sockets in the zone, entry order

    // Records the rest position.
    void Awake() override;

    // A press picked this plug at screen position `pos`: it goes under the pointer, switched on.
    void On_Pointer_Down(eng::Vec2 pos);
    // The held plug follows the pointer by `delta` screen pixels.
    void On_Drag(eng::Vec2 delta);
    // Released: over a socket the sign takes this plug's pattern; the plug goes back to rest.
    void On_Pointer_Up();
    // Puts the plug's origin under screen position `pos`, on the world plane z = 0.
    void Move_To_Position(eng::Vec2 pos);
    // Model to the held marker, contact zone shown, a light haptic.
    void Start_Plugin();
    // The switch-off: applies the plug if a socket is touched, model to the rest marker, zone
    // hidden and emptied, click and light haptic.
    void Stop_Heater();
    // Replaces the sign's light pattern by this plug's and marks this plug as chosen.
    void Apply_Plugin();
    // Destroys every light pattern on the level's Pipes_Root object.
    void Remove_Plugins();
    // Shows this plug's icon and hides the icons of its sibling plugs.
    void Activate_Icon();
    void Deactivate_Icon();
    // Contacts of the zone, forwarded by Plugin_Point_Control: a socket (layer 11) touched while
    // held is listed once; a collider that leaves is dropped.
    void On_Trigger_Enter(eng::Collider& other) override;
    void On_Trigger_Exit(eng::Collider& other) override;
};

}  // namespace neon
