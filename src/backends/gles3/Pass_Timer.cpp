#include "backends/gles3/Pass_Timer.h"

#include <GLES3/gl3.h>

#include <chrono>

namespace eng {

namespace {
void Wait_For_Gpu() {
    glFinish();
#ifdef __EMSCRIPTEN__
    // A browser's finish only sends the commands on; reading a pixel back waits until they ran.
    unsigned char px[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
#endif
}
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void Pass_Timer::Begin_Frame() {
    if (!enabled_)
        return;
    Wait_For_Gpu();
    last_ = Now();
    ++frames_;
}

void Pass_Timer::Mark(const char* pass) {
    if (!enabled_)
        return;
    Wait_For_Gpu();
    const double now = Now();
    Pass* entry = nullptr;
    for (Pass& p : passes_)
        if (p.Name == pass)
            entry = &p;
    if (!entry)
        entry = &passes_.emplace_back(Pass{pass, 0.0});
    entry->Seconds += now - last_;
    last_ = now;
}

}  // namespace eng
