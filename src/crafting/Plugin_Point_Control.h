// Plugin_Point_Control: the contact zone of a plug; forwards its trigger contacts to the plug.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Plugin_Control;

class Plugin_Point_Control : public eng::Component {
    ENG_COMPONENT(Plugin_Point_Control)
public:
    // The plug reported to; found on first use (this object or its nearest parent) and kept.
    eng::Ref<::neon::Plugin_Control> Plugin_Control;

    // The plug, or null when neither this object nor a parent carries one.
    ::neon::Plugin_Control* Get_Plugin_Control();
    void On_Trigger_Enter(eng::Collider& other) override;
    void On_Trigger_Exit(eng::Collider& other) override;
};

}  // namespace neon
