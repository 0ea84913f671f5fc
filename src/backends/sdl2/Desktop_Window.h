// Desktop_Window: the SDL window with its OpenGL ES 3.0 context. Supports: resizing, fullscreen, high-DPI
// drawables, vsync on or off. Does not support: more than one window, desktop OpenGL.
#pragma once

#include <string>

struct SDL_Window;

namespace eng {

struct Window_Options {
    int Width = 540;  // window size in screen points
    int Height = 960;
    bool Vsync = true;
    std::string Title = "Neon Workshop";
};

class Desktop_Window {
public:
    Desktop_Window() = default;
    ~Desktop_Window();
    Desktop_Window(const Desktop_Window&) = delete;
    Desktop_Window& operator=(const Desktop_Window&) = delete;

    // Starts SDL's video, opens the window and makes its GLES 3.0 context current.
    // False with Problem() set when there is no display or no GLES 3 driver.
    bool Open(const Window_Options& options);
    const std::string& Problem() const { return problem_; }
    bool Is_Open() const { return window_ != nullptr; }

    // The SDL video driver in use ("x11", "wayland", ...).
    std::string Video_Driver() const;
    // GL_VERSION and GL_RENDERER of the context.
    std::string GL_Description() const;

    void Window_Size(int& width, int& height) const;
    void Drawable_Size(int& width, int& height) const;
    void Toggle_Fullscreen();
    bool Is_Fullscreen() const;
    // Minimised or hidden: nothing drawn can be seen.
    bool Is_Hidden() const;
    // Shows the frame drawn since the last call.
    void Swap();
    SDL_Window* Handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdl_started_ = false;
    std::string problem_;
};

}  // namespace eng
