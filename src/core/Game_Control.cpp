/*
 * Runs the game's level cycle, wallet, save and pointer input from one component. A level index
 * picks a scene name from Levels, the scene is loaded additively, and the scene-loaded listener
 * links its controllers into this object and the shared Orv pointers before the level is
 * initialised and announced as ready. Playing then gates the per-frame level update and decides
 * where pointer input goes, so completing, failing or retrying a level clears it. Coins, level
 * index, item and notification data are read and written together through the save guard under one
 * version number. Loading a level drops the old links first, so callers must expect null level and
 * player controllers until the new scene has arrived.
 */
#include "core/Game_Control.h"

#include <algorithm>
#include <limits>

#include "auction/Customer_Control.h"
#include "core/Level_Control.h"
#include "core/Level_List.h"
#include "core/Main_Game_Control.h"
#include "core/Input_Control.h"
#include "core/Orv.h"
#include "core/Tutorial_Control.h"
#include "crafting/Frame_Control.h"
#include "crafting/Player_Control.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "items/Achievement_Control.h"
#include "items/Game_Elements_Control.h"
#include "items/Upgrade_Button.h"
#include "items/Notification_Control.h"
#include "items/Store_Item_Group.h"
#include "monetization/Analytics_Control.h"
#include "ui/Loading_Screen_Control.h"
#include "ui/Message_Popup_Control.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "ui/UI_Control.h"

namespace neon {

// Pairs members with the names the engine knows them by, and lists four methods as operations.
// Run-time state such as Playing, the level links and Current_Scene_Name is left out.
void Game_Control::Describe(eng::Field_List<Game_Control>& f) {
    f("Save_Data_Version", &Game_Control::Save_Data_Version)("Coins", &Game_Control::Coins)(
        "Current_Level_Index", &Game_Control::Current_Level_Index)(
        "Heaters_Root", &Game_Control::Heaters_Root)("Painters_Root", &Game_Control::Painters_Root)(
        "Frames_Root", &Game_Control::Frames_Root)("Plugins_Root", &Game_Control::Plugins_Root)(
        "Background_Elements", &Game_Control::Background_Elements)("Back_Wall", &Game_Control::Back_Wall)(
        "Levels", &Game_Control::Levels)("Level_Icons", &Game_Control::Level_Icons)(
        "Level_Lists", &Game_Control::Level_Lists)("Show_Customers", &Game_Control::Show_Customers)(
        "Auto_Bend", &Game_Control::Auto_Bend)("Current_Level_List_Index",
                                               &Game_Control::Current_Level_List_Index);
    f.Operation("Start_Game", &Game_Control::Start_Game);
    f.Operation("Retry_Level", &Game_Control::Retry_Level);
    f.Operation("Play_Level", &Game_Control::Play_Level);
    f.Operation("Skip_To_Paint_Mode", &Game_Control::Skip_To_Paint_Mode);
}
ENG_REGISTER_COMPONENT(Game_Control);

// Needs Orv::Input_Control to be set already, since it is used here without a null check.
void Game_Control::Awake() {
    Get_Engine().Scenes().Add_Scene_Loaded_Listener(
        *this, [this](eng::Scene& scene, eng::Load_Scene_Mode mode) { On_Scene_Loaded(scene, mode); });
    Orv::Input_Control->Add_Pointer_Down_Listener(this);
    Orv::Input_Control->Add_Pointer_Up_Listener(this);
    Orv::Input_Control->Add_Drag_Listener(this);
    On_Paint_Mode_Completed_Listeners.clear();
}

// Playing alone is not enough: the link is null from Load_Level() until the new scene is linked.
void Game_Control::Update() {
    if (Playing && Level_Control)
        Level_Control->Update_Level_Control();
}

// Read from the loading screen on each call, so the waits before a level swap follow that screen's
// own setting.
float Game_Control::Fade_Duration() const { return Orv::UI_Control->Loading_Screen->Fade_Duration; }

// --- start-up and saving ---

void Game_Control::Load_Game_State() {
    Load_Game_Data();
    Orv::UI_Control->Update_All();
}

// A store without a version entry reads as 0, so it counts as invalid for any Save_Data_Version
// other than 0.
bool Game_Control::Is_Save_Data_Valid() {
    if (Get_Engine().Store().Get_Int(kVersion_Key, 0) != Save_Data_Version) {
        Get_Engine().Log().Info("Game data invalid!");
        return false;
    }
    return true;
}

// Detects a fresh start by comparing the guard's counter with a value the caller took earlier. The
// caller must read the counter before calling the guard; read afterwards, the two would match and
// the flags would not be stored.
void Game_Control::Keep_Tutorial_Flags_If_Started_Afresh(int fresh_starts_before) {
    if (save_guard_.Fresh_Starts() != fresh_starts_before)
        if (Tutorial_Control* tutorial = Orv::Tutorial_Control)
            tutorial->Store_Flags();
}

void Game_Control::Load_Game_Data() {
    eng::Key_Value_Store& store = Get_Engine().Store();
    const int fresh_starts = save_guard_.Fresh_Starts();
    const bool usable =
        save_guard_.Check_Before_Load(store, Get_Engine().Log(), kVersion_Key, Save_Data_Version);
    // Comes before the early return below, so the tutorial flags are stored again even when
    // nothing can be loaded from the save.
    Keep_Tutorial_Flags_If_Started_Afresh(fresh_starts);
    // On this return Coins and Current_Level_Index keep the values they already had, and the items
    // and notifications are not touched.
    if (!Is_Save_Data_Valid() || !usable)
        return;
    // A crafted save may hold negative numbers; no rule of the game ever makes them.
    Coins = std::max(0, store.Get_Int(kCoins_Key, 0));
    // A non-zero starting index set in the main scene wins over the saved one, and a program's
    // override over both.
    if (Start_Level_Override >= 0)
        Current_Level_Index = Start_Level_Override;
    else if (Current_Level_Index == 0)
        Current_Level_Index = std::max(0, store.Get_Int(kLevel_Key, 0));
    Orv::Game_Elements_Control->Set_Items_Data(store.Get_String(kItems_Key, ""));
    Orv::UI_Control->Notification_Control->Set_Data_String(store.Get_String(kNotifications_Key, ""));
    Get_Engine().Log().Info("Game Data Loaded!");
}

// Passes all values and the version to the guard in one call, so the version is stored with the
// data it describes. The item and notification controls must exist, because their data strings are
// collected here.
void Game_Control::Save_Game_Data() {
    eng::Key_Value_Store& store = Get_Engine().Store();
    const int fresh_starts = save_guard_.Fresh_Starts();
    const bool saved =
        save_guard_.Save(store, Get_Engine().Log(),
                         {
                             {kCoins_Key, Coins},
                             {kLevel_Key, Current_Level_Index},
                             {kItems_Key, Orv::Game_Elements_Control->Get_Items_Data()},
                             {kNotifications_Key, Orv::UI_Control->Notification_Control->Get_Data_String()},
                             {kVersion_Key, Save_Data_Version},
                         });
    Keep_Tutorial_Flags_If_Started_Afresh(fresh_starts);
    if (saved) {
        Get_Engine().Log().Info("Game Data Saved!");
        // What the save holds, for tools that check a save survived (scripts/crash_test.sh).
        Get_Engine().Log().Info("Saved: level index " + std::to_string(Current_Level_Index) + ", coins " +
                                std::to_string(Coins));
    } else
        Get_Engine().Log().Error("Game data could not be saved: " + store.Problem());
}

// --- remote configuration ---

void Game_Control::Set_Level_List(int /*progression*/) {
    // Every progression value selects the third list.
    if (Level_Lists.size() < 3 || !Level_Lists[2]) {
        Get_Engine().Log().Error(Object().Name() + ": Set_Level_List(): the third level list is missing");
        return;
    }
    // The list is copied, so later lookups no longer depend on the Level_List object. The stored
    // list number counts from 1: element 2 is list 3, the same number the achievements receive.
    Levels = Level_Lists[2]->List;
    Current_Level_List_Index = 3;
    Orv::Achievement_Control->Set_Achievement_List(3);
}

// Only the value 1 shows customers; any other number hides them. The flag is stored before the
// control is looked up, so the choice is kept even when there is no Customer_Control to act on it.
void Game_Control::Set_Show_Customers(int customers) {
    Show_Customers = customers == 1;
    Customer_Control* c = Orv::Game_Elements_Control->Customer_Control.Get();
    if (!c)
        return;
    if (Show_Customers)
        c->Show_Customers();
    else
        c->Hide_Customers();
}

void Game_Control::Set_Auto_Bend(int autobend) {
    Auto_Bend = autobend == 1;
    Get_Engine().Log().Info(std::string("AUDOTBEN: ") + (Auto_Bend ? "True" : "False"));
}

// --- level scenes ---

int Game_Control::Get_Real_Level_Index(int level) const {
    // Wraps an ever-growing index onto the list, so the levels repeat after the last one. With 5
    // levels, index 7 gives 2. The % operator keeps the sign of its left operand, so index -1
    // gives -1, and adding 5 turns that into 4.
    const int n = static_cast<int>(Levels.size());
    if (n == 0)
        return 0;
    const int r = level % n;
    return r < 0 ? r + n : r;
}

std::string Game_Control::Get_Current_Level_Scene_Name() const {
    if (Levels.empty())
        return "";
    return Levels[static_cast<size_t>(Get_Real_Level_Index(Current_Level_Index))];
}

// An empty Current_Scene_Name means no level has been requested yet, so there is nothing to fade
// out or unload and the load can begin at once.
void Game_Control::Start_Game() {
    if (Current_Scene_Name.empty())
        Load_Level();
    else
        Start_Routine(Unload_Current_Level_And_Start_Next_Level());
}

eng::Routine Game_Control::Unload_Current_Level_And_Start_Next_Level() {
    Orv::Main_Game_Control->On_Level_Preparing();
    co_await eng::Wait_Seconds{Fade_Duration()};
    // Started as a separate routine and not awaited, so loading the next level does not wait for
    // the old scene to be gone.
    Start_Routine(Unload_Scene_Completely());
    Load_Level();
}

eng::Routine Game_Control::Unload_Scene_Completely() {
    eng::Scene* scene = Current_Level_Scene.Get();
    if (!scene)
        co_return;
    auto op = Get_Engine().Scenes().Unload_Scene_Async(*scene);
    // A named awaiter: GCC 12 releases a temporary awaiter's shared_ptr once too often across the
    // suspension (a use after free under AddressSanitizer).
    eng::Wait_For unloaded{op};
    co_await unloaded;
    // Waits for the unload to finish, because assets of the old scene still count as used while it
    // exists.
    Get_Engine().Scenes().Unload_Unused_Assets();
}

eng::Routine Game_Control::Unload_And_Reload_Current_Level() {
    // A retry tapped by another finger while a tool is held: the tool lives in the main scene and
    // outlasts the level, so it goes back to rest now, not lit and stranded where it was held.
    if (Orv::Player_Control)
        Orv::Player_Control->Release_Held_Tool();
    Orv::Main_Game_Control->On_Level_Preparing();
    co_await eng::Wait_Seconds{Fade_Duration()};
    if (eng::Scene* scene = Current_Level_Scene.Get())
        Get_Engine().Scenes().Unload_Scene_Async(*scene);
    // Picks the scene from Current_Level_Index again, so the same level returns as long as neither
    // the index nor Levels has changed since. Unlike Unload_Scene_Completely(), this path does not
    // release unused assets.
    Load_Level();
}

void Game_Control::Load_Level() {
    // Cut first, so that Update() and the pointer handlers cannot reach the outgoing level while
    // the next one loads. With an empty level list the links therefore stay null.
    Unset_Links();
    if (Levels.empty()) {
        // A configuration fault of the main scene; the level simply never becomes ready.
        Get_Engine().Log().Error(Object().Name() + ": Load_Level(): the level list is empty");
        return;
    }
    Current_Scene_Name = Get_Current_Level_Scene_Name();
    // Additive loading leaves the main scene, where this component lives, in place. The work
    // continues in On_Scene_Loaded().
    Get_Engine().Scenes().Load_Scene_Additive(Current_Scene_Name);
}

// The order matters: Init_Level() runs through the link that Set_Links() makes, and the level is
// announced as ready only once it is initialised.
void Game_Control::On_Scene_Loaded(eng::Scene& scene, eng::Load_Scene_Mode) {
    if (!Set_Links(scene)) {
        Get_Engine().Log().Info("Cannot link to level scene!");
        return;
    }
    Get_Engine().Log().Info("Level linked: " + scene.Name());
    Level_Control->Init_Level();
    Orv::Main_Game_Control->On_Level_Ready();
}

bool Game_Control::Set_Links(eng::Scene& scene) {
    Current_Level_Scene = &scene;
    for (eng::Scene_Object* root : scene.Root_Objects()) {
        // Only root objects are examined, and the first one with this name decides: if it lacks
        // the component, linking fails without looking at the rest.
        if (root->Name() != "Level_Control")
            continue;
        // Qualified with the namespace because the member Level_Control hides the type of the same
        // name inside this class.
        auto* level = root->Get_Component<::neon::Level_Control>();
        if (!level)
            return false;
        Level_Control = level;
        // The Orv pointers mirror the members for the rest of the game. Any change here needs its
        // counterpart in Unset_Links(), or one side would keep pointing to a level that is gone.
        Orv::Level_Control = level;
        Player_Control = level->Player_Control;
        Orv::Player_Control = level->Player_Control.Get();
        return true;
    }
    return false;
}

void Game_Control::Unset_Links() {
    Player_Control = nullptr;
    Level_Control = nullptr;
    Orv::Player_Control = nullptr;
    Orv::Level_Control = nullptr;
}

void Game_Control::Finish_Current_Level() {
    // The index grows without bound, but is never let wrap negative.
    if (Current_Level_Index < std::numeric_limits<int>::max())
        Current_Level_Index += 1;
    // Saved after the increment, so the save names the next level and a restart does not repeat
    // the finished one.
    Save_Game_Data();
}

void Game_Control::Retry_Level() {
    // Cleared at once, since the old level stays linked during the fade and would otherwise go on
    // receiving updates and input.
    Playing = false;
    Start_Routine(Unload_And_Reload_Current_Level());
}

// --- level results ---

void Game_Control::Play_Level() {
    Orv::UI_Control->Hide_Level_Start_Screen();
    Playing = true;
    // A save kept aside at start-up is told once, when the player first sees the game.
    if (std::string notice = save_guard_.Take_Notice(); !notice.empty())
        if (auto* popup = Orv::UI_Control->Message_Popup_Control.Get())
            popup->Show_Mesage(std::move(notice));
    Get_Engine().Log().Info("Playing level " + std::to_string(Current_Level_Index) + " (" +
                            Current_Scene_Name + ")");
}

// Does not advance the level index or save; Finish_Current_Level() does both.
void Game_Control::Level_Completed() {
    if (auto* heaters = Heaters_Root.Get())
        heaters->Set_Active(true);
    Playing = false;
    Orv::Main_Game_Control->On_Level_Complete();
}

void Game_Control::Level_Failed() {
    Playing = false;
    Orv::Main_Game_Control->On_Level_Failed();
    Orv::Analytics_Control->Send_Level_Fail();
}

void Game_Control::Skip_To_Paint_Mode() {
    // Level_Failed() clears this flag, so it must be set again for updates and pointer input to
    // reach the level after the skip.
    Playing = true;
    Orv::Analytics_Control->Send_Level_Skip();
    if (Orv::Player_Control)
        Orv::Player_Control->Fail_Screen_Skip_Button_Clicked();
}

void Game_Control::Undo_Applied() { Orv::Analytics_Control->Send_Undo(); }

// --- coins ---

void Game_Control::Earn_Coins(int amount) {
    // Saturates at the int limits: a wrapped balance would be saved and the coins lost.
    const long long sum = static_cast<long long>(Coins) + amount;
    const int before = Coins;
    Coins = static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Counts what was really added, not what was asked for. With 2147483600 coins and an amount of
    // 100, the balance stops at 2147483647 and the total earned grows by 47.
    Coins_Earned += static_cast<long long>(Coins) - before;
    Orv::UI_Control->Update_All();
}

// Expects a non-negative amount; the check then keeps the balance from going below zero. Spending
// exactly what is there is allowed: 50 coins pay a price of 50 and leave 0. Nothing is saved here,
// so the new balance lasts only once Save_Game_Data() runs.
bool Game_Control::Spend_Coins(int amount) {
    if (Coins < amount) {
        Orv::UI_Control->Message_Popup_Control->Show_Mesage("NOT ENOUGH COINS!");
        return false;
    }
    Coins -= amount;
    Coins_Spent += amount;
    Orv::UI_Control->Update_All();
    return true;
}

// The callback is only handed to the offer popup when coins are short. After a successful payment
// it is dropped uncalled, so the caller must act on the true result itself.
bool Game_Control::Spend_Coins(int amount, std::function<void()> callback_after_ad_watch) {
    if (Coins < amount) {
        Orv::UI_Control->Not_Enough_Coins_Popup_Control->Show_Offer(amount,
                                                                    std::move(callback_after_ad_watch));
        return false;
    }
    Coins -= amount;
    Coins_Spent += amount;
    Orv::UI_Control->Update_All();
    return true;
}

// --- pointer routing ---

void Game_Control::On_Pointer_Down(eng::Vec2 pos) {
    if (Playing) {
        if (Player_Control)
            Player_Control->On_Pointer_Down(pos);
        // Told of every press during play, even when no player controller is linked.
        Orv::Tutorial_Control->Tapped_On_Start_Screen();
        return;
    }
    // Outside play a press can hit a clickable spot of the workshop that opens its store menu.
    eng::Camera* camera = eng::Camera::Main(Get_Engine());
    if (!camera)
        return;
    const auto hit = Get_Engine().Extension<eng::Physics_World>().Raycast(camera->Screen_Point_To_Ray(pos));
    if (!hit || !hit->Collider)
        return;
    if (auto* spot = hit->Collider->Object().Get_Component<Upgrade_Button>())
        spot->Click_Button();
}

void Game_Control::On_Pointer_Up(eng::Vec2 pos) {
    if (Playing && Player_Control)
        Player_Control->On_Pointer_Up(pos);
}

void Game_Control::On_Drag(eng::Vec2 delta) {
    if (Playing && Player_Control)
        Player_Control->On_Drag(delta);
}

// --- tool queries ---

namespace {
// An empty reference, a root without a Store_Item_Group and a group in another state all count as
// not in use.
bool Group_In_Use(const eng::Ref<eng::Scene_Object>& root) {
    const eng::Scene_Object* r = root.Get();
    const Store_Item_Group* group = r ? r->Get_Component<Store_Item_Group>() : nullptr;
    return group && group->State == Unlockabe_Item::e_Item_State::In_Use;
}
}  // namespace

bool Game_Control::Heaters_Active() const { return Group_In_Use(Heaters_Root); }
bool Game_Control::Painters_Active() const { return Group_In_Use(Painters_Root); }
bool Game_Control::Plugins_Active() const { return Group_In_Use(Plugins_Root); }

void Game_Control::Init_Frames() {
    eng::Scene_Object* root = Frames_Root.Get();
    if (!root)
        return;
    for (Frame_Control* frame : root->Get_Components_In_Children<Frame_Control>(false)) frame->Init_Frame();
}

// --- paint stage ---

void Game_Control::Listen_On_Paint_Mode_Completed(Game_Callback callback) {
    // Equality means the same target and the same method, so one object may register two different
    // methods, but registering the same one twice still gives one call.
    for (const Game_Callback& c : On_Paint_Mode_Completed_Listeners)
        if (c == callback)
            return;
    On_Paint_Mode_Completed_Listeners.push_back(std::move(callback));
}

void Game_Control::Paint_Mode_Completed() {
    // The length is re-read at every step: a listener added during the pass is called in it.
    for (size_t i = 0; i < On_Paint_Mode_Completed_Listeners.size(); ++i) {
        // Copied because a callback may register another listener, and the vector's growth would
        // invalidate a reference into it.
        Game_Callback c = On_Paint_Mode_Completed_Listeners[i];
        // Skips listeners whose target has been destroyed since it registered.
        if (c)
            c();
    }
    // Registrations last for one completion and must be made again for the next. A listener that
    // registers the same call again while being called is refused as a duplicate, then removed
    // here with the rest.
    On_Paint_Mode_Completed_Listeners.clear();
}

}  // namespace neon
