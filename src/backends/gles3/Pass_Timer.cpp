#include "backends/gles3/Pass_Timer.h"

#include <GLES3/gl3.h>

#include <chrono>

namespace eng {

namespace {
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void Pass_Timer::Begin_Frame() {
    if (!enabled_)
        return;
    glFinish();
    last_ = Now();
    ++frames_;
}

void Pass_Timer::Mark(const char* pass) {
    if (!enabled_)
        return;
    glFinish();
    const double now = Now();
    Pass* entry = nullptr;
    for (Pass& p : passes_)
        if (p.Name == pass)
            entry = &p;
    if (!entry)
        entry = &passes_.emplace_back(Pass{pass, 0.0});
    entry->Seconds += now - last_;
    if (entry->Last_Frame != frames_) {
        entry->Last_Frame = frames_;
        ++entry->Frames;
    }
    last_ = now;
}

}  // namespace eng
