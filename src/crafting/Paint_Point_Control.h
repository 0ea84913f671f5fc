// Paint_Point_Control: a painter's nozzle (paint zone); passes the zone's trigger contacts on to its painter.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Painter_Control;

class Paint_Point_Control : public eng::Component {
    ENG_COMPONENT(Paint_Point_Control)
public:
    // The painter this zone reports to; when the scene leaves it empty it is found on first use.
    eng::Ref<::neon::Painter_Control> Painter_Control;

    // The painter: the kept one, else the nearest Painter_Control on this object or its parents
    // (then kept). Null if there is none.
    ::neon::Painter_Control* Get_Painter_Control();

    void On_Trigger_Enter(eng::Collider& other) override;
    void On_Trigger_Exit(eng::Collider& other) override;
};

}  // namespace neon
