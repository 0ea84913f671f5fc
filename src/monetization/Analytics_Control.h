// Analytics_Control: turns game moments into analytics events, each sent on both channels at once.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace neon {

// Holds no state: every operation composes its values from the game as it is at the call and
// hands one event to each channel of the engine's analytics sink — the named event with its
// parameters (channel "event"), then the analytics SDK's progression, design or ad event.
class Analytics_Control : public eng::Component {
    ENG_COMPONENT(Analytics_Control)
public:
    bool Gameplay_Analytics = true;  // set in the scene; not consulted

    // Initialises the analytics sink.
    void Awake() override;

    // "Level" and the level index in at least three digits: Level000, Level012, Level1234.
    static std::string Level_Index_Str(int level_index);
    std::string Level_Index_Str() const;
    std::string Level_Name() const;         // the level scene's name
    std::string Level_Section() const;      // the crafting mode: Bending, Painting, Frame or Plugin
    std::string Progression_Index() const;  // the active level list's number

    // --- level sections (while a level is linked) ---
    void Send_Level_Section_Start();
    void Send_Level_Section_Complete();
    void Send_Level_Fail();
    void Send_Level_Skip();
    void Send_Undo();
    // --- auction ---
    void Send_Best_Offer_Clicked();
    void Send_Sell_It_Clicked();
    // --- items, each with the item's name ---
    void Send_Watch_Ads_Clicked_On_Unlock_Screen(const std::string& item_name);
    void Send_Skip_Clicked_On_Unlock_Screen(const std::string& item_name);
    void Send_Buy_Now_Clicked_On_Unlock_Screen(const std::string& item_name);
    void Send_Watch_Ads_Clicked_On_Store(const std::string& item_name);
    void Send_Watch_Ads_Clicked_On_Gameplay(const std::string& item_name);
    void Send_Buy_Now_Clicked_On_Store(const std::string& item_name);
    // --- adverts ---
    void Send_Interstitial_Ad_Show();
    void Send_Rewarded_Ad_Show();
    void Send_Rewarded_Ad_Watched();

private:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    void Send(const char* channel, std::string name, Parameters parameters = {});
    void Send_Section_Event(const char* event_name, const char* status);
    void Send_Level_Design_Event(const char* event_name, const char* id_prefix);
    void Send_Item_Event(const char* event_name, const std::string& item_name);
    void Send_Ad_Event(const char* event_name, const char* action, const char* ad_type);
};

}  // namespace neon
