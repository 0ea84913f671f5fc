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
    void Play_Heater() { Play("Heater"); }  // the held heater's burner, until Stop_Heater
    void Stop_Heater() { Stop("Heater"); }
    void Play_Spray() { Play("Spray"); }  // a painter's spray, until Stop_Spray
    void Stop_Spray() { Stop("Spray"); }

    // The sounds requested this run, oldest first.
    const std::vector<std::string>& Played() const { return played_; }
    // The sounds asked to stop this run, oldest first.
    const std::vector<std::string>& Stopped() const { return stopped_; }

private:
    void Play(const char* sound);
    std::vector<std::string> played_;
    void Stop(const char* sound);  // stops the named sound's player, if the scene has one; recorded
    std::vector<std::string> stopped_;
};

}  // namespace neon
