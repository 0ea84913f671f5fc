// Desktop_Platform: the platform contract on SDL. Supports: the window (via Desktop_Window), mouse and
// touch as the same pointer events in logical pixels, keys for pause (Escape), mute (M), fullscreen (F11)
// and screenshot (F12), quit, real time. Does not support: keyboard text input, multiple windows.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "backends/sdl2/Desktop_Window.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Pointer_Mapper.h"
#include "engine/platform/Platform.h"

union SDL_Event;

namespace eng {

class Desktop_Platform final : public Platform {
public:
    Desktop_Platform() : pointers_(letterbox_) {}

    // Opens the window; false with Problem() when there is no display or GLES 3.
    bool Open(const Window_Options& options);
    const std::string& Problem() const { return window_.Problem(); }

    // Drains SDL's queue: window and key events are handled here, contacts become pointer events.
    // While paused no pointer events are reported (a pause ends open contacts with a release).
    void Poll_Input(std::vector<Pointer_Event>& out) override;
    double Real_Time() const override;
    bool Quit_Requested() const override { return quit_; }
    // The save is one SQLite file (see Sqlite_Key_Value_Store::Open_Location).
    std::unique_ptr<Key_Value_Store> Open_Store(const std::string& location,
                                                const App_Identity& app) override;
    void Request_Quit() { quit_ = true; }

    Desktop_Window& Window() { return window_; }
    const Letterbox& Screen_Map() const { return letterbox_; }

    bool Paused() const { return paused_; }
    void Set_Paused(bool paused);
    bool Muted() const { return muted_; }
    void Set_Muted(bool muted) { muted_ = muted; }
    // True once after F12 was pressed.
    bool Take_Screenshot_Request();

    // Events the platform does not handle itself (game controllers) are passed here.
    std::function<void(const SDL_Event&)> On_Other_Event;

private:
    void Handle(const SDL_Event& e, std::vector<Pointer_Event>& out);
    void Refresh_Letterbox();

    Desktop_Window window_;
    Letterbox letterbox_;
    Pointer_Mapper pointers_;
    std::vector<Pointer_Event> cancelled_;  // releases produced by a pause, reported next poll
    uint64_t start_counter_ = 0;
    bool quit_ = false;
    bool paused_ = false;
    bool muted_ = false;
    bool screenshot_ = false;
};

}  // namespace eng
