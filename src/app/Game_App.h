// Game_App: start-up shared by every program of the game — engine, save store, main scene, frame loop.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "engine/services/Local_Advert_Service.h"

namespace eng {
class Key_Value_Store;
}

namespace neon {

class Input_Recorder;

struct Game_App_Config {
    // The game's name on disk: the folder of its save and analytics in the user's data home, and
    // the prefix of its items in a browser's storage.
    eng::App_Identity App{"neon-workshop", ""};
    std::filesystem::path Content_Root = "content";
    std::string Save_Path;  // "" = the app's folder (App); ":memory:" = nothing written
    uint64_t Seed = 1;
    bool Echo_Log = false;  // print log lines to stderr as they happen
    int Start_Level = -1;   // >= 0: the level index to start at, over the saved one
    std::string Main_Scene = "main";
    // Adverts: what the simulated player does with each one, or (Advert_Cards) a card on screen
    // that the player closes, as on the desktop.
    eng::Ad_Policy Ads = eng::Ad_Policy::Watch;
    bool Advert_Cards = false;
    std::filesystem::path Remote_Config_Path;  // "" = <content>/config/remote_config.json
    int Auto_Bend = -1;                        // 0 or 1: wins over the remote "autobend"
    int Customers = -1;                        // 0 or 1: wins over the remote "customer"
    std::filesystem::path Analytics_Path;      // "" = events kept in memory only, nothing written
    // Set: every level is this one scene (the level editor plays the level it edits), from
    // `Only_Level_Text` when that is not empty (a level not saved yet), else from its file.
    std::string Only_Level;
    std::string Only_Level_Text;
};

class Game_App {
public:
    Game_App(eng::Platform& platform, Game_App_Config config);
    ~Game_App();

    // Opens the save store and loads the main scene. On failure returns false with `error` set.
    bool Start(std::string& error);
    // One frame of `dt` seconds.
    void Tick(float dt) { engine_->Tick(dt); }

    // Why a scene of the content failed to load during play ("" while all loaded): the game
    // cannot go on, and programs exit 1 with it.
    std::string Content_Error() const;

    eng::Engine& Get_Engine() { return *engine_; }
    const Game_App_Config& Config() const { return config_; }
    // A snapshot for tools and tests: coins, level index, scene, play flags, visible screens.
    nlohmann::json State() const;

    // Set before Start: the save store the app opens is handed through this (a recorder taps
    // it, a replay swaps in the recorded values).
    using Store_Decorator =
        std::function<std::unique_ptr<eng::Key_Value_Store>(std::unique_ptr<eng::Key_Value_Store>)>;
    void Set_Store_Decorator(Store_Decorator decorate) { decorate_store_ = std::move(decorate); }
    // The recorder of this run, if it is being recorded; direct button presses report to it.
    void Set_Recorder(Input_Recorder* recorder) { recorder_ = recorder; }
    Input_Recorder* Recorder() const { return recorder_; }

private:
    eng::Platform& platform_;
    Game_App_Config config_;
    std::unique_ptr<eng::Engine> engine_;
    Store_Decorator decorate_store_;
    Input_Recorder* recorder_ = nullptr;
};

}  // namespace neon
