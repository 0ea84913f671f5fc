// Heat_Point_Control: the heater's heat zone; passes the zone's trigger contacts on to its heater.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Heater_Control;

class Heat_Point_Control : public eng::Component {
    ENG_COMPONENT(Heat_Point_Control)
public:
    // The heater this zone reports to; when the scene leaves it empty it is found on first use.
    eng::Ref<::neon::Heater_Control> Heater_Control;

    // The heater: the kept one, else the nearest Heater_Control on this object or its parents
    // (then kept). Null if there is none.
    ::neon::Heater_Control* Get_Heater_Control();

    void On_Trigger_Enter(eng::Collider& other) override;
    void On_Trigger_Exit(eng::Collider& other) override;
};

}  // namespace neon
