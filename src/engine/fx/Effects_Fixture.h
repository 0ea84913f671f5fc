// Effects_Fixture: a headless engine on a virtual clock for the effects tests.
#pragma once

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/fx/Effects_System.h"
#include "engine/scene/Engine.h"

namespace eng {

struct Effects_Fixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60;

    Headless_Platform platform;
    Engine engine{platform};

    void Tick(float dt = kFrame) {
        platform.Advance_Clock(dt);
        engine.Tick(dt);
    }
    void Ticks(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) Tick(dt);
    }
    double Now() const { return engine.Get_Time().Game_Time; }
    Effects_System& Effects() { return Effects_System::Of(engine); }
};

}  // namespace eng
