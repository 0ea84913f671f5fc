// Notification_Control: the new-item badges and their saved string.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace neon {

class Notification_Control : public eng::Component {
    ENG_COMPONENT(Notification_Control)
public:
    // The saved badges. Until the badges read it, the string is kept exactly as loaded so that
    // saving never loses them.
    void Set_Data_String(const std::string& data) { Data = data; }
    std::string Get_Data_String() const { return Data; }

private:
    std::string Data;
};

}  // namespace neon
