// Fuzzes the saved items and badge strings on the real main scene: any text leaves every item
// in a legal state, and what the game writes back reads back to itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Game_App.h"
#include "backends/headless/Headless_Platform.h"
#include "core/Orv.h"
#include "items/Game_Elements_Control.h"
#include "items/Notification_Control.h"
#include "items/Unlockabe_Item.h"
#include "ui/UI_Control.h"

namespace {

struct World {
    eng::Headless_Platform platform;
    neon::Game_App app{platform, Config()};
    static neon::Game_App_Config Config() {
        neon::Game_App_Config c;
        c.Content_Root = NEON_SOURCE_DIR "/content";
        c.Save_Path = ":memory:";
        return c;
    }
    World() {
        std::string error;
        if (!app.Start(error))
            std::abort();
        app.Tick(1.0f / 60);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World* world = new World();  // one main scene for the whole run, as a game has
    (void)world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    world->app.Get_Engine().Log().Clear();

    neon::Game_Elements_Control& elements = *neon::Orv::Game_Elements_Control;
    elements.Set_Items_Data(text);
    for (const neon::Unlockabe_Item* item : elements.Items()) {
        const int state = static_cast<int>(item->State);
        if (state < 0 || state > 4)
            std::abort();
    }
    const std::string written = elements.Get_Items_Data();
    elements.Set_Items_Data(written);
    if (elements.Get_Items_Data() != written)
        std::abort();

    neon::Notification_Control& badges = *neon::Orv::UI_Control->Notification_Control;
    badges.Set_Data_String(text);
    const std::string badge_text = badges.Get_Data_String();
    badges.Set_Data_String(badge_text);
    if (badges.Get_Data_String() != badge_text)
        std::abort();
    return 0;
}
