// Audio_Control: one audio player per game sound.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace neon {

// Each sound is an eng::Audio_Player on a child object named after the sound. A request plays it
// when the scene has it; every request is also recorded so tests and tools can see it.
class Audio_Control : public eng::Component {
    ENG_COMPONENT(Audio_Control)
public:
    // A purchase with coins succeeded.
    void Play_Buy_Item() { Play("Buy_Item"); }
    // A menu action.
    void Play_Menu_Click() { Play("Menu_Click"); }
    // A bend of the glass was released.
    void Play_Glass_Touch() { Play("Glass_Touch"); }
    // A tube burst.
    void Play_Glass_Explode() { Play("Glass_Explode"); }
    // A tube matched its guide (with the mini confetti).
    void Play_Confetti_Pop() { Play("Confetti_Pop"); }
    void Play_Heater() { Play("Heater"); }  // the held heater's burner, until Stop_Heater
    void Stop_Heater() { Stop("Heater"); }
    void Play_Spray() { Play("Spray"); }  // a painter's spray, until Stop_Spray
    void Stop_Spray() { Stop("Spray"); }

    // The sounds requested this run, oldest first.
    const std::vector<std::string>& Played() const { return played_; }
    // The sounds asked to stop this run, oldest first.
    const std::vector<std::string>& Stopped() const { return stopped_; }

    // Plays the named sound's player, if the scene has one, and records the request.
    void Play(const char* sound);

private:
    // Stops the named sound's player, if the scene has one, and records the request.
    void Stop(const char* sound);
    std::vector<std::string> played_;
    std::vector<std::string> stopped_;
};

}  // namespace neon
