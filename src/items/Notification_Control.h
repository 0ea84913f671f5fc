// Notification_Control: the new-item badges of the store groups and their saved string.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Store_Item_Group;

// A badge is keyed by the name of its group's Notification_Icon object; those names must be unique.
class Notification_Control : public eng::Component {
    ENG_COMPONENT(Notification_Control)
public:
    std::vector<eng::Ref<Store_Item_Group>> Store_Item_Groups;  // the groups that carry badges

    // "badge>1" for a lit badge, "badge>0" for a dark one, per listed group, joined by "\".
    std::string Get_Data_String() const;
    // Lights or darkens each named badge through its group, so the badge counters count each
    // lit badge once. Unknown names and unreadable records are reported and skipped.
    void Set_Data_String(const std::string& merged_data_string);
};

}  // namespace neon
