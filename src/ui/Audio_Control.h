// Audio_Control: one audio player per game sound.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace neon {

// Registered in Orv at start-up. The audio players arrive with the presentation work; until
// then each sound request is recorded (and logged) so it can be seen and tested.
class Audio_Control : public eng::Component {
    ENG_COMPONENT(Audio_Control)
public:
    // A purchase with coins succeeded.
    void Play_Buy_Item() { Play("Buy_Item"); }
    // A menu action.
    void Play_Menu_Click() { Play("Menu_Click"); }

    // The sounds requested this run, oldest first.
    const std::vector<std::string>& Played() const { return played_; }

private:
    void Play(const char* sound);
    std::vector<std::string> played_;
};

}  // namespace neon
