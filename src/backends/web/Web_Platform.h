// Web_Platform: the platform contract in a browser page, on emscripten's html5.h. Supports: a WebGL2
// context on the page's canvas, sized to the device pixel ratio (capped so the portrait letterbox is
// never drawn finer than the logical 1080 x 1920), mouse and touch as the same pointer events, pausing
// while the page is hidden, the save in the browser's storage, real time. Does not support: keys,
// fullscreen, more than one canvas, WebGL 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Letterbox.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Pointer_Mapper.h"

namespace eng {

class Web_Platform final : public Platform {
public:
    Web_Platform() : pointers_(letterbox_) {}
    ~Web_Platform() override;
    Web_Platform(const Web_Platform&) = delete;
    Web_Platform& operator=(const Web_Platform&) = delete;

    // Creates the WebGL2 context on the canvas `canvas` (a CSS selector) and starts listening to
    // its input; false with Problem() when the browser gives no WebGL2.
    bool Open(const std::string& canvas = "#canvas");
    const std::string& Problem() const { return problem_; }

    // The events gathered since the last call. While the page is hidden none are reported (hiding
    // ends open contacts with a release, delivered on the first frame after it).
    void Poll_Input(std::vector<Pointer_Event>& out) override;
    double Real_Time() const override;
    // ":memory:" keeps nothing; "" is the game's own item of localStorage, anything else names one.
    std::unique_ptr<Key_Value_Store> Open_Store(const std::string& location,
                                                const App_Identity& app) override;

    const Letterbox& Screen_Map() const { return letterbox_; }
    // The page is hidden (another tab, the phone locked): the game stands still.
    bool Paused() const { return hidden_; }
    // Called once, inside the first press (browsers let audio start only from a user gesture).
    std::function<void()> On_First_Gesture;

    // Re-reads the canvas's CSS size and the device pixel ratio and resizes the drawing buffer.
    void Refresh_Size();
    // --- for the html5.h callbacks ---
    void Press(long contact, double client_x, double client_y);
    void Move(long contact, double client_x, double client_y);
    void Release(long contact, double client_x, double client_y);
    void Set_Hidden(bool hidden);

private:
    // Adds (or, off, removes) the canvas and window callbacks of this platform.
    void Listen(bool on);
    Vec2 To_Canvas(double client_x, double client_y) const;

    std::string canvas_;
    Letterbox letterbox_;
    Pointer_Mapper pointers_;
    std::vector<Pointer_Event> pending_;
    int context_ = 0;
    double start_ms_ = 0;
    double canvas_left_ = 0, canvas_top_ = 0;
    bool hidden_ = false;
    bool gesture_seen_ = false;
    std::string problem_;
};

}  // namespace eng
