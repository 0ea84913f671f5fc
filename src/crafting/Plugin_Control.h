// Plugin_Control: a plug of the plugin stage — dragged onto a socket, it replaces the sign's light pattern.
#pragma once

#include <vector>

#include "crafting/Hand_Tool.h"
#include "crafting/Pipe_Animation_Control.h"
#include "engine/scene/Ref.h"

namespace neon {

// The plugs are siblings below Plugins_Root. Player_Control forwards press, drag and release
// while a plug is held; Plugin_Point_Control forwards the contacts of the plug's contact zone.
class Plugin_Control : public Hand_Tool {
    ENG_COMPONENT(Plugin_Control)
public:
    static constexpr int kSocket_Layer = 11;

    e_Pipe_Animation Animation_Mode = e_Pipe_Animation::All_On;  // the pattern this plug starts
    eng::Ref<eng::Scene_Object> Plugin_On_Pos;                   // marker: the model's world pose while held
    eng::Ref<eng::Scene_Object> Plugin_Off_Pos;                  // marker: the model's world pose at rest
    eng::Ref<eng::Scene_Object> Plugin_Geo_Root;                 // the visible model
    eng::Ref<eng::Scene_Object> Plugin_Point;                    // the contact zone, shown only while held
    eng::Ref<eng::Scene_Object> Active_Icon;                     // shown on the chosen plug of the group
    bool Plugin_On = false;                                      // held
    std::vector<eng::Ref<eng::Scene_Object>> Touching_Items;     // sockets in the zone, entry order

    // Records the rest position. Press, drag and release are the hand tool's: released over a
    // socket, the sign takes this plug's pattern.
    void Awake() override;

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

protected:
    Parts Tool_Parts() const override;
    void Switch_On() override;
    void Switch_Off() override;
};

}  // namespace neon
