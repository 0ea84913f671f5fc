// Game_Control: the player's progress and the level scenes — saved game, level index to scene, loading,
// linking and unloading levels, coins, pointer routing during play and the paint-stage listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Game_Callback.h"
#include "core/Pointer_Listeners.h"
#include "core/Save_Guard.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Manager.h"

namespace neon {

class Level_Control;
class Level_List;
class Player_Control;

class Game_Control : public eng::Component,
                     public Pointer_Down_Listener,
                     public Pointer_Up_Listener,
                     public Drag_Listener {
    ENG_COMPONENT(Game_Control)
public:
    static constexpr const char* kCoins_Key = "Coins";
    static constexpr const char* kLevel_Key = "Current_Level_Index";
    static constexpr const char* kItems_Key = "Store_Items_Data";
    static constexpr const char* kNotifications_Key = "Notification_Data";
    static constexpr const char* kVersion_Key = "Save_Data_Version";

    int Save_Data_Version = 4;
    int Coins = 0;
    int Current_Level_Index = 0;  // the main scene may set another starting index
    // Set by a program before the game starts (the runners' --level): the index to start at, over
    // the saved one, 0 included. -1: none.
    int Start_Level_Override = -1;
    eng::Ref<eng::Scene> Current_Level_Scene;
    std::string Current_Scene_Name;
    eng::Ref<::neon::Player_Control> Player_Control;
    eng::Ref<::neon::Level_Control> Level_Control;
    eng::Ref<eng::Scene_Object> Heaters_Root, Painters_Root, Frames_Root, Plugins_Root;
    std::vector<eng::Ref<eng::Component>> Background_Elements;  // renderers the crafting dims
    eng::Ref<eng::Component> Back_Wall;  // the workshop wall's renderer, which a level may dress
    bool Playing = false;
    std::vector<std::string> Levels;
    std::vector<eng::Ref<eng::Component>> Level_Icons;  // pictures named like their level scene
    std::vector<eng::Ref<Level_List>> Level_Lists;
    bool Show_Customers = false;
    bool Auto_Bend = true;
    int Current_Level_List_Index = 1;
    std::vector<Game_Callback> On_Paint_Mode_Completed_Listeners;

    // Wakes after Main_Game_Control and Input_Control, which it uses while waking.
    int Execution_Order() const override { return -50; }
    void Awake() override;
    void Update() override;

    // --- start-up and saving ---
    void Load_Game_State();
    void Load_Game_Data();
    // Writes the five keys as one transaction; logs "Game Data Saved!" only if it was stored.
    void Save_Game_Data();
    bool Is_Save_Data_Valid();

    // --- remote configuration ---
    void Set_Level_List(int progression);
    void Set_Show_Customers(int customers);
    void Set_Auto_Bend(int autobend);

    // --- level scenes ---
    void Start_Game();
    void Load_Level();
    void On_Scene_Loaded(eng::Scene& scene, eng::Load_Scene_Mode mode);
    bool Set_Links(eng::Scene& scene);
    void Unset_Links();
    int Get_Real_Level_Index(int level) const;
    std::string Get_Current_Level_Scene_Name() const;
    void Finish_Current_Level();
    void Retry_Level();
    eng::Routine Unload_Current_Level_And_Start_Next_Level();
    eng::Routine Unload_Scene_Completely();
    eng::Routine Unload_And_Reload_Current_Level();

    // --- level results ---
    void Play_Level();
    void Level_Completed();
    void Level_Failed();
    void Skip_To_Paint_Mode();
    void Undo_Applied();

    // --- coins ---
    // Every coin the balance gained or lost through Earn_Coins and Spend_Coins this run: a check
    // (the soak) can tell them from a balance changed any other way.
    long long Coins_Earned = 0, Coins_Spent = 0;
    void Earn_Coins(int amount);
    bool Spend_Coins(int amount);
    bool Spend_Coins(int amount, std::function<void()> callback_after_ad_watch);

    // --- pointer routing ---
    void On_Pointer_Down(eng::Vec2 pos) override;
    void On_Pointer_Up(eng::Vec2 pos) override;
    void On_Drag(eng::Vec2 delta) override;

    // --- tool queries ---
    // True only if the root's Store_Item_Group exists and is in use.
    bool Heaters_Active() const;
    bool Painters_Active() const;
    bool Plugins_Active() const;
    bool Frames_Active() const { return false; }  // the frame stage is never entered
    // Every Frame_Control on Frames_Root and its active descendants, in hierarchy order, starts
    // again in pieces (entering the frame stage).
    void Init_Frames();

    // --- paint stage ---
    void Listen_On_Paint_Mode_Completed(Game_Callback callback);
    void Paint_Mode_Completed();

private:
    float Fade_Duration() const;

    // The tutorial's flags live in the same store as the saved game; when the guard has just
    // started the store afresh they are written to the new one.
    void Keep_Tutorial_Flags_If_Started_Afresh(int fresh_starts_before);
    Save_Guard save_guard_;  // keeps a save the game cannot trust aside, tells the player once
};

}  // namespace neon
