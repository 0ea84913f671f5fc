// Fuzzes waking the game on a saved game of any content: each line "Key=Value" of the input is
// one saved record (an int where the value reads as one, else text). The game must start on it,
// play two seconds keeping every invariant the soak checks, and what it then saves must start the
// game again on the same coins and level.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Headless_Game.h"
#include "app/Soak_Checker.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/services/Memory_Key_Value_Store.h"
#include "engine/services/Number_Text.h"

namespace {

constexpr float kDt = 1.0f / 60;

neon::Game_App_Config Config() {
    neon::Game_App_Config c;
    c.Content_Root = NEON_SOURCE_DIR "/content";
    c.Save_Path = ":memory:";
    return c;
}

std::unique_ptr<eng::Memory_Key_Value_Store> Store_Of(const std::string& text) {
    auto store = std::make_unique<eng::Memory_Key_Value_Store>();
    std::vector<eng::Key_Value_Store::Entry> entries;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string value = line.substr(eq + 1);
        int number = 0;
        if (eng::Number_Text::Parse_Int(value, number))
            entries.push_back({line.substr(0, eq), number});
        else
            entries.push_back({line.substr(0, eq), value});
    }
    store->Save(entries);
    return store;
}

// Starts a game on `saved` and plays `frames` frames under the soak's checks; returns the store
// as the game left it.
std::unique_ptr<eng::Memory_Key_Value_Store> Play(std::unique_ptr<eng::Memory_Key_Value_Store> saved,
                                                  int frames, int& coins, int& level) {
    neon::Headless_Game game;
    neon::Game_App& app = game.Make(Config());
    eng::Memory_Key_Value_Store* store = saved.get();
    app.Set_Store_Decorator([&saved](std::unique_ptr<eng::Key_Value_Store>) { return std::move(saved); });
    std::string error;
    if (!app.Start(error))
        std::abort();
    neon::Soak_Checker checker(kDt);
    for (int i = 0; i < frames; ++i) {
        app.Tick(kDt);
        if (!checker.Check(app) || !app.Content_Error().empty()) {
            std::fprintf(stderr, "%s %s\n", checker.Violation().c_str(), app.Content_Error().c_str());
            std::abort();
        }
    }
    coins = neon::Orv::Game_Control->Coins;
    level = neon::Orv::Game_Control->Current_Level_Index;
    neon::Orv::Game_Control->Save_Game_Data();
    auto left = std::make_unique<eng::Memory_Key_Value_Store>(*store);
    game.app.reset();
    neon::Orv::Clear();
    return left;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int coins = 0, level = 0;
    auto left = Play(Store_Of(text), 120, coins, level);
    int coins_again = 0, level_again = 0;
    (void)Play(std::move(left), 1, coins_again, level_again);
    if (coins_again != coins || level_again != level)
        std::abort();
    return 0;
}
