// Animator_State, Animation_Event, Animator_Transition: the content an Animator is made of.
#pragma once

#include <string>
#include <vector>

#include "engine/fx/Animation_Track.h"
#include "engine/scene/Operation_Call.h"

namespace eng {

// {"Time": 0.5, "Call": {"target": "path:Type", "operation": "Name"}}
struct Animation_Event {
    float Time = 0;  // seconds into the state
    Operation_Call Call;
};

// {"Name": "Walk", "Length": 0.5, "Loop": true, "Next": "", "Events": [...], "Tracks": [...]}
struct Animator_State {
    std::string Name;
    float Length = 1.0f;  // seconds
    bool Loop = false;
    // A non-looping state goes on to this state when it ends ("" holds the last frame).
    std::string Next;
    std::vector<Animation_Event> Events;
    std::vector<Animation_Track> Tracks;  // written every frame the state runs, at its time in the cycle
};

// {"From": "Wait", "To": "Walk", "Parameter": "Walk", "Value": true}; From "" means any state.
struct Animator_Transition {
    std::string From;
    std::string To;
    std::string Parameter;
    bool Value = true;
};

}  // namespace eng
