/*
 * Sets up the engine with its advert and analytics services, brings the game up to its main scene,
 * and reports the running state as JSON. The constructor installs the services; Start then opens
 * the save, loads the scene and writes the configured overrides into the controllers which that
 * scene makes reachable through Orv. State reads the same shared Orv pointers and leaves out the
 * parts whose controller is absent. The destructor takes down the engine and then clears Orv.
 */
#include "app/Game_App.h"

#include <nlohmann/json.hpp>

#include "auction/Customer_Control.h"
#include "core/Game_Control.h"
#include "core/Level_Control.h"
#include "core/Level_List.h"
#include "core/Input_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "core/Tutorial_Control.h"
#include "crafting/Player_Control.h"
#include "engine/services/Analytics_File_Writer.h"
#include "engine/services/Key_Value_Store.h"
#include "items/Achievement_Control.h"
#include "items/Game_Elements_Control.h"
#include "monetization/Monetization_Control.h"
#include "items/Unlockabe_Item.h"
#include "items/Upgrade_Screen_Control.h"
#include "ui/Achievement_Show_Screen_Control.h"
#include "ui/Auction_Screen_Control.h"
#include "ui/Game_Screen_Control.h"
#include "ui/Home_Screen_Control.h"
#include "ui/Level_Completed_Screen_Control.h"
#include "ui/Level_Failed_Screen_Control.h"
#include "ui/Loading_Screen_Control.h"
#include "ui/Message_Popup_Control.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "ui/UI_Control.h"

namespace neon {

// The platform is kept by reference and must outlive the app. The services are installed here,
// before Start loads a scene that may use them.
Game_App::Game_App(eng::Platform& platform, Game_App_Config config)
    : platform_(platform), config_(std::move(config)) {
    eng::Engine_Config ec;
    ec.Content_Root = config_.Content_Root;
    ec.Seed = config_.Seed;
    engine_ = std::make_unique<eng::Engine>(platform_, ec);
    if (config_.Echo_Log)
        engine_->Log().Echo_To(stderr);

    eng::Local_Advert_Settings ads;
    ads.Policy = config_.Ads;
    ads.Seed = config_.Seed;
    // An empty path falls back to the file inside the content folder.
    ads.Remote_Config_Path = config_.Remote_Config_Path.empty()
                                 ? config_.Content_Root / "config" / "remote_config.json"
                                 : config_.Remote_Config_Path;
    // A negative value means "not forced". Zero is a real setting and is passed on as "0".
    if (config_.Auto_Bend >= 0)
        ads.Remote_Overrides.emplace_back("autobend", std::to_string(config_.Auto_Bend));
    if (config_.Customers >= 0)
        ads.Remote_Overrides.emplace_back("customer", std::to_string(config_.Customers));
    if (config_.Advert_Cards)
        ads.Card_Prefab = "Advert_Card";
    ads.Banner_Prefab = "Advert_Banner";  // a strip at the foot of the screen that touches pass through
    // The advert service takes the engine itself, so the engine has to exist by now.
    engine_->Set_Ads(std::make_unique<eng::Local_Advert_Service>(*engine_, ads));
    if (!config_.Analytics_Path.empty())
        engine_->Set_Analytics(std::make_unique<eng::Analytics_File_Writer>(config_.Analytics_Path));
}

Game_App::~Game_App() {
    // The engine goes first, so objects being torn down can still look each other up through Orv.
    // Clearing afterwards leaves no pointers to destroyed objects for a later Game_App to find.
    engine_.reset();
    Orv::Clear();
}

// Returns false with a reason in error if the scene does not load, lacks controllers or the
// analytics file has a problem. The order matters: the store and the level text are in place
// before the scene loads, and the overrides need the controllers it creates.
bool Game_App::Start(std::string& error) {
    // Where the save lives is the platform's choice: a file on the desktop, the browser's storage.
    std::unique_ptr<eng::Key_Value_Store> store = platform_.Open_Store(config_.Save_Path, config_.App);
    if (!store->Location().empty())
        engine_->Log().Info("Save file: " + store->Location());
    // The hook takes over the store and returns the one to use, so it must run before ownership
    // passes to the engine.
    if (decorate_store_)
        store = decorate_store_(std::move(store));
    engine_->Set_Store(std::move(store));
    // Registers the given text under the level's name, so a later load of that name gets this
    // text. Without a text, the name alone is used further down.
    if (!config_.Only_Level.empty() && !config_.Only_Level_Text.empty())
        engine_->Scenes().Set_Scene_Text(config_.Only_Level, config_.Only_Level_Text);
    // Only a Load_Error becomes a returned error; other exceptions pass through to the caller.
    try {
        engine_->Scenes().Load_Scene_Now(config_.Main_Scene);
    } catch (const eng::Load_Error& e) {
        error = std::string("cannot load the main scene: ") + e.what();
        return false;
    }
    // The code below uses Orv::Game_Control without testing it again, so a scene without it has to
    // stop here.
    if (!Orv::Main_Game_Control || !Orv::Game_Control || !Orv::UI_Control || !Orv::Input_Control) {
        error = "the main scene lacks its controllers (Main_Game_Control with its references)";
        return false;
    }
    // The start index wins over the saved one, exactly as a start index set in the main scene does.
    if (config_.Start_Level >= 0) {
        Orv::Game_Control->Current_Level_Index = config_.Start_Level;
        // The override is set besides the index so that a start at level 0 can be told apart from
        // no override.
        Orv::Game_Control->Start_Level_Override = config_.Start_Level;  // 0 too
    }
    if (!config_.Only_Level.empty()) {
        // Every list the remote settings may pick holds the one level, so it is what is played.
        Game_Control& game = *Orv::Game_Control;
        game.Levels = {config_.Only_Level};
        for (auto& list : game.Level_Lists)
            if (Level_List* l = list.Get())
                l->List = {config_.Only_Level};
        // This comes after the start index above and replaces it: with Start_Level 5 and a single
        // level, play starts at index 0, the one entry there is.
        game.Current_Level_Index = 0;
        game.Start_Level_Override = 0;
    }
    // A forced setting holds from the first frame, not only once the remote values arrive.
    if (config_.Auto_Bend >= 0)
        Orv::Game_Control->Set_Auto_Bend(config_.Auto_Bend);
    if (config_.Customers >= 0)
        Orv::Game_Control->Set_Show_Customers(config_.Customers);
    // The cast gives null when another analytics service is installed, and the check is then
    // skipped. A writer with a problem fails the start even though the scene has loaded.
    if (auto* writer = dynamic_cast<eng::Analytics_File_Writer*>(&engine_->Analytics());
        writer && !writer->Problem().empty()) {
        error = writer->Problem();
        return false;
    }
    return true;
}

std::string Game_App::Content_Error() const {
    // An empty result means that no load has failed so far.
    const std::string& why = engine_->Scenes().First_Load_Error();
    return why.empty() ? why : "cannot load a level: " + why;
}

// Builds a snapshot for outside readers without changing the game. Keys appear only when their
// source exists, so a reader has to test for them; without a Game_Control just the frame and time
// are given.
nlohmann::json Game_App::State() const {
    nlohmann::json s;
    s["frame"] = engine_->Get_Time().Frame;
    s["time"] = engine_->Get_Time().Game_Time;
    Game_Control* game = Orv::Game_Control;
    if (!game)
        return s;
    s["coins"] = game->Coins;
    s["level_index"] = game->Current_Level_Index;
    s["scene"] = game->Current_Scene_Name;
    // Reports whether the reference is set, not the level itself.
    s["level_linked"] = static_cast<bool>(game->Level_Control);
    s["playing"] = game->Playing;
    s["input_enabled"] = Orv::Input_Control ? Orv::Input_Control->Input_Enabled : false;
    s["level_starting"] = Orv::Main_Game_Control ? Orv::Main_Game_Control->Level_Starting : false;
    if (const Player_Control* player = Orv::Player_Control) {
        s["mode"] = Player_Control::Mode_Name(player->Game_Mode);
        s["progress"] = player->Current_Level_Progress;
        s["active_pipe"] = player->Active_Pipe_Index;
        s["bends"] = player->Bend_Try;
    }
    nlohmann::json screens = nlohmann::json::array();
    if (UI_Control* ui = Orv::UI_Control) {
        auto note = [&screens](const char* name, const eng::Component* screen) {
            // Tests the whole hierarchy, so a screen that is itself active under a hidden parent
            // is not listed.
            if (screen && screen->Object().Active_In_Hierarchy())
                screens.push_back(name);
        };
        note("Level_Completed_Screen", ui->Level_Completed_Screen_Control.Get());
        note("Level_Failed_Screen", ui->Level_Failed_Screen_Control.Get());
        note("Achievement_Show_Screen", ui->Achievement_Show_Screen_Control.Get());
        note("Home_Screen", ui->Home_Screen_Control.Get());
        note("Game_Screen", ui->Game_Screen_Control.Get());
        note("Auction_Screen", ui->Auction_Screen_Control.Get());
        note("Upgrade_Screen", ui->Upgrade_Screen_Control.Get());
        note("Message_Popup", ui->Message_Popup_Control.Get());
        note("Not_Enough_Coins_Popup", ui->Not_Enough_Coins_Popup_Control.Get());
        if (const Loading_Screen_Control* loading = ui->Loading_Screen.Get()) {
            s["loading_alpha"] = loading->Alpha();
            // The loading screen counts as visible by its alpha, not by its active state, so one
            // that has faded to 0 is left out.
            if (loading->Alpha() > 0.0f)
                screens.push_back("Loading_Screen");
        }
    }
    s["visible_screens"] = screens;
    eng::Advert_Service& ads = engine_->Ads();
    nlohmann::json adverts;
    adverts["ready"] = ads.Is_Initialized();
    adverts["banner"] = ads.Is_Banner_Shown();
    // These two values exist only in the local advert service; with another one the keys are
    // missing.
    if (const auto* local = dynamic_cast<const eng::Local_Advert_Service*>(&ads)) {
        adverts["on_screen"] = local->Showing() != 0;
        adverts["shown"] = local->History().size();
    }
    if (const Monetization_Control* money = Orv::Monetization_Control)
        adverts["rewarded_pending"] = Monetization_Control::RV_State_Name(money->RV_State);
    s["adverts"] = adverts;
    // Goes through UI_Control in one expression, so a missing controller and a missing screen both
    // leave the key out.
    if (const Auction_Screen_Control* auction =
            Orv::UI_Control ? Orv::UI_Control->Auction_Screen_Control.Get() : nullptr) {
        s["auction"] = {{"open", auction->Is_Open()},
                        {"sold", auction->Is_Sold()},
                        {"offer", auction->Current_Offer_Amount},
                        {"best_offer_given", auction->Best_Offer_Given()},
                        {"best_offer_pays", auction->Best_Offer_Amount()}};
    }
    if (const Game_Elements_Control* elements = Orv::Game_Elements_Control)
        if (const Customer_Control* customers = elements->Customer_Control.Get())
            s["customers"] = {{"shown", customers->Object().Active_In_Hierarchy()},
                              {"queue", customers->Live_Customers().size()}};
    if (const Game_Elements_Control* elements = Orv::Game_Elements_Control) {
        nlohmann::json items = nlohmann::json::object();
        for (const Unlockabe_Item* item : elements->Items())
            items[item->Get_Item_Name()] = static_cast<int>(item->State);
        s["item_states"] = items;
    }
    if (const Tutorial_Control* tutorial = Orv::Tutorial_Control)
        s["tutorial_complete"] = tutorial->Tutorial_Complete;
    if (const Achievement_Control* unlocks = Orv::Achievement_Control)
        s["unlock_list"] = unlocks->Active_Progression();
    return s;
}

}  // namespace neon
