// Upgrade_Button: the plus spot of an item group in the workshop scenery; touching it opens the group's store
// menu.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

// Sits on a child of the group's object, next to a collider that the pointer's ray can hit.
class Upgrade_Button : public eng::Component {
    ENG_COMPONENT(Upgrade_Button)
public:
    // Opens the store menu of the group on the parent object, if there is one.
    void Click_Button();
};

}  // namespace neon
