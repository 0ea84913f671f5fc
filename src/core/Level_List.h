// Level_List: one list of level scene names in play order.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace neon {

class Level_List : public eng::Component {
    ENG_COMPONENT(Level_List)
public:
    std::vector<std::string> List;
};

}  // namespace neon
