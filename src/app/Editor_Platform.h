// Editor_Platform: the window's platform as the level editor's game sees it — pointer events reach the game
// only while the level is being played, and go to the editor while it is being edited.
#pragma once

#include "app/Editor_Front.h"
#include "engine/platform/Platform.h"

namespace neon {

class Editor_Platform final : public eng::Platform {
public:
    Editor_Platform(eng::Platform& real, Editor_Front*& front) : real_(real), front_(front) {}

    void Poll_Input(std::vector<eng::Pointer_Event>& out) override {
        events_.clear();
        real_.Poll_Input(events_);
        if (!front_ || front_->Playing()) {
            out.insert(out.end(), events_.begin(), events_.end());
            return;
        }
        for (const eng::Pointer_Event& e : events_) front_->On_Pointer(e);
    }
    double Real_Time() const override { return real_.Real_Time(); }
    bool Quit_Requested() const override { return real_.Quit_Requested(); }
    std::unique_ptr<eng::Key_Value_Store> Open_Store(const std::string& location,
                                                     const eng::App_Identity& app) override {
        return real_.Open_Store(location, app);
    }

private:
    eng::Platform& real_;
    Editor_Front*& front_;  // set once the editor exists; until then the game has the input
    std::vector<eng::Pointer_Event> events_;
};

}  // namespace neon
