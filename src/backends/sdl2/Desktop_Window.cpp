#include "backends/sdl2/Desktop_Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdlib>

namespace eng {

Desktop_Window::~Desktop_Window() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (sdl_started_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool Desktop_Window::Open(const Window_Options& options) {
    // The GLES 3 context (the API the web build gets as WebGL2) is made through GLX where the X
    // server's GLX offers GLES profiles, and through EGL where it does not (SDL falls back by
    // itself; SDL_OPENGL_ES_DRIVER=1 forces EGL). On Mesa's software rasterizer GLX hands each frame
    // to the X server in shared memory, while EGL writes it down the X socket: 9 ms of every frame
    // at 1080x1920, against 1.3 ms.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        problem_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    sdl_started_ = true;
    // Without a display SDL quietly falls back to drivers that show nothing; a player would face
    // a game running where no one can see it. Only an explicit SDL_VIDEODRIVER may choose them.
    const std::string driver = Video_Driver();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(chosen && *chosen)) {
        problem_ = "SDL found only its " + driver + " video driver";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the scene is drawn with depth into a picture of its own, and the window
    // only takes copies and widgets; Mesa's software rasterizer draws into a window without one
    // for less (the widgets' pass took half the time at 1080x1920).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ =
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                         options.Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        problem_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        problem_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.Vsync ? 1 : 0);
    SDL_SetWindowMinimumSize(window_, 180, 320);
    return true;
}

std::string Desktop_Window::Video_Driver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

std::string Desktop_Window::GL_Description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

void Desktop_Window::Window_Size(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void Desktop_Window::Drawable_Size(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Desktop_Window::Toggle_Fullscreen() {
    SDL_SetWindowFullscreen(window_, Is_Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Desktop_Window::Is_Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Desktop_Window::Is_Hidden() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Desktop_Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace eng
