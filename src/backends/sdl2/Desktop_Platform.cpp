/*
 * Turns SDL's event queue into the game's pointer events and a handful of flags for quit, pause,
 * mute and screenshot. Poll_Input drains the queue through Handle, which passes mouse and finger
 * contacts to the pointer mapper in window points and keeps the keys for itself. The mapper is
 * built on the letterbox, so the letterbox has to be refreshed whenever the window's size changes,
 * or contacts land in the wrong place. Pausing ends open contacts, and every pointer case is
 * skipped until play resumes.
 */
#include "backends/sdl2/Desktop_Platform.h"

#include <SDL2/SDL.h>

#include "engine/services/Sqlite_Key_Value_Store.h"

namespace eng {

bool Desktop_Platform::Open(const Window_Options& options) {
    // The click that focuses the window is already a press on the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!window_.Open(options))
        return false;
    // Real_Time counts from here, so the time spent opening the window is not part of it.
    start_counter_ = SDL_GetPerformanceCounter();
    Refresh_Letterbox();
    return true;
}

std::unique_ptr<Key_Value_Store> Desktop_Platform::Open_Store(const std::string& location,
                                                              const App_Identity& app) {
    return Sqlite_Key_Value_Store::Open_Location(location, app);
}

double Desktop_Platform::Real_Time() const {
    // The counters are subtracted as integers before the conversion, which keeps the small
    // difference exact even when the counter itself is huge.
    return static_cast<double>(SDL_GetPerformanceCounter() - start_counter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void Desktop_Platform::Refresh_Letterbox() {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    window_.Window_Size(ww, wh);
    window_.Drawable_Size(dw, dh);
    // Both sizes are needed: contacts arrive in window points while drawing uses drawable pixels,
    // and the two differ on high-density displays.
    letterbox_.Resize(ww, wh, dw, dh);
}

void Desktop_Platform::Set_Paused(bool paused) {
    // Only the change from running to paused cancels, so a repeated call adds no second release.
    // There is no output list here, hence the detour through cancelled_.
    if (paused && !paused_)
        pointers_.Cancel_All(cancelled_);
    paused_ = paused;
}

bool Desktop_Platform::Take_Screenshot_Request() {
    const bool r = screenshot_;
    screenshot_ = false;
    return r;
}

void Desktop_Platform::Poll_Input(std::vector<Pointer_Event>& out) {
    // Releases owed by a pause reach the game on its first frame after it.
    if (!paused_) {
        // These go in ahead of the new events, so the old gesture's release comes before the next
        // press.
        out.insert(out.end(), cancelled_.begin(), cancelled_.end());
        cancelled_.clear();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, out);
}

void Desktop_Platform::Handle(const SDL_Event& e, std::vector<Pointer_Event>& out) {
    int ww = 1, wh = 1;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                Refresh_Letterbox();
            // A contact whose release we will never see (focus went elsewhere) ends here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                pointers_.Cancel_All(out);
            break;
        case SDL_KEYDOWN:
            // Without this, holding Escape would flip the pause back and forth at the key-repeat
            // rate.
            if (e.key.repeat)
                break;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                    // The open gesture ends in this frame, which the game still plays.
                    if (!paused_)
                        pointers_.Cancel_All(out);
                    paused_ = !paused_;
                    break;
                case SDLK_m: muted_ = !muted_; break;
                case SDLK_F11:
                    window_.Toggle_Fullscreen();
                    // Done at once, so that contacts later in the same drain do not wait for the
                    // size event.
                    Refresh_Letterbox();
                    break;
                case SDLK_F12: screenshot_ = true; break;
                default:
                    // Keys the window does not use itself are for the program (the level editor's).
                    if (On_Other_Event)
                        On_Other_Event(e);
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can report a touch a second time as a mouse event. Dropping that copy here, and
            // the mouse's touch copy below, leaves one gesture per contact.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || paused_)
                break;
            pointers_.Press(Pointer_Mapper::kMouse_Contact,
                            {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, out);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || paused_)
                break;
            pointers_.Move(Pointer_Mapper::kMouse_Contact,
                           {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, out);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || paused_)
                break;
            pointers_.Release(Pointer_Mapper::kMouse_Contact,
                              {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || paused_)
                break;
            // Finger positions are 0..1 of the window.
            window_.Window_Size(ww, wh);
            // In a 540 x 960 window a finger at (0.25, 0.75) becomes the window point (135, 720),
            // the same units the mouse cases use.
            const Vec2 p{e.tfinger.x * ww, e.tfinger.y * wh};
            const auto contact = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                pointers_.Press(contact, p, out);
            else if (e.type == SDL_FINGERMOTION)
                pointers_.Move(contact, p, out);
            else
                pointers_.Release(contact, p, out);
            break;
        }
        default:
            // The hook may be unset, and calling an empty std::function throws.
            if (On_Other_Event)
                On_Other_Event(e);
            break;
    }
}

}  // namespace eng
