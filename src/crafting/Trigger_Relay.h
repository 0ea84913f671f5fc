// Trigger_Relay: a tool's contact zone, passing the zone's trigger contacts on to the tool it belongs to.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

class Heater_Control;
class Painter_Control;
class Plugin_Control;

// The zone is a child object of the tool with a trigger volume: the tool itself carries solid
// parts, so the zone's contacts reach it through this relay. `Name` is the type name scenes use,
// `Field` the name of the reference to the tool in scene data.
template <class Tool, const char* Name, const char* Field>
class Trigger_Relay final : public eng::Component {
public:
    static constexpr const char* Static_Type_Name = Name;
    const char* Type_Name() const override { return Name; }
    static void Describe(eng::Field_List<Trigger_Relay>& fields) { fields(Field, &Trigger_Relay::Target); }

    // The tool this zone reports to; when the scene leaves it empty it is found on first use.
    eng::Ref<Tool> Target;

    // The tool: the kept one, else the nearest Tool on this object or its parents (then kept).
    // Null if there is none.
    Tool* Get_Target() {
        if (!Target)
            Target = Object().template Get_Component_In_Parent<Tool>();
        return Target.Get();
    }

    void On_Trigger_Enter(eng::Collider& other) override {
        if (Tool* tool = Get_Target())
            tool->On_Trigger_Enter(other);
    }
    void On_Trigger_Exit(eng::Collider& other) override {
        if (Tool* tool = Get_Target())
            tool->On_Trigger_Exit(other);
    }
};

inline constexpr char kHeat_Point_Control[] = "Heat_Point_Control";
inline constexpr char kHeater_Control_Field[] = "Heater_Control";
inline constexpr char kPaint_Point_Control[] = "Paint_Point_Control";
inline constexpr char kPainter_Control_Field[] = "Painter_Control";
inline constexpr char kPlugin_Point_Control[] = "Plugin_Point_Control";
inline constexpr char kPlugin_Control_Field[] = "Plugin_Control";

// The heater's heat zone, a painter's nozzle and a plug's contact zone.
using Heat_Point_Control = Trigger_Relay<Heater_Control, kHeat_Point_Control, kHeater_Control_Field>;
using Paint_Point_Control = Trigger_Relay<Painter_Control, kPaint_Point_Control, kPainter_Control_Field>;
using Plugin_Point_Control = Trigger_Relay<Plugin_Control, kPlugin_Point_Control, kPlugin_Control_Field>;

}  // namespace neon
