// Editor_Platform: the window's platform as the level editor's game sees it — pointer events reach the game
// only while the level is being played, and go to the editor while it is being edited.
#pragma once

#include "app/Editor_Front.h"
#include "engine/platform/Platform_Relay.h"

namespace neon {

class Editor_Platform final : public eng::Platform_Relay {
public:
    Editor_Platform(eng::Platform& real, Editor_Front*& front) : Platform_Relay(real), front_(front) {}

    void Poll_Input(std::vector<eng::Pointer_Event>& out) override {
        events_.clear();
        Real().Poll_Input(events_);
        if (!front_ || front_->Playing()) {
            out.insert(out.end(), events_.begin(), events_.end());
            return;
        }
        for (const eng::Pointer_Event& e : events_) front_->On_Pointer(e);
    }

private:
    Editor_Front*& front_;  // set once the editor exists; until then the game has the input
    std::vector<eng::Pointer_Event> events_;
};

}  // namespace neon
