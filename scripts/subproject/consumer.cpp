// The subproject check's program: boots the game headless from the shipped content and plays a second.
#include <cstdio>
#include <string>

#include "app/Game_App.h"
#include "backends/headless/Headless_Platform.h"

int main() {
    eng::Headless_Platform platform;
    neon::Game_App_Config config;
    config.Content_Root = NEON_CONTENT;
    config.Save_Path = ":memory:";
    neon::Game_App app(platform, config);
    std::string error;
    if (!app.Start(error)) {
        std::fprintf(stderr, "neon-consumer: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < 60; ++i) {
        platform.Advance_Clock(1.0 / 60.0);
        app.Tick(1.0f / 60.0f);
    }
    std::printf("neon-consumer: the game ran 60 frames as a subproject\n");
    return 0;
}
