// Analytics_Control: reports level sections, skips, undos and other steps to the analytics channels.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace neon {

class Analytics_Control : public eng::Component {
    ENG_COMPONENT(Analytics_Control)
public:
    void Send_Level_Fail() { Record("Level_Fail"); }
    void Send_Level_Skip() { Record("Level_Skip"); }
    void Send_Undo() { Record("Undo"); }
    // A level section (the crafting mode current at the call) starts or completes.
    void Send_Level_Section_Start();
    void Send_Level_Section_Complete();
    // Store and in-play item actions, each with the item's name.
    void Send_Buy_Now_Clicked_On_Store(const std::string& item_name) { Record("Buy_Now_On_Store:" + item_name); }
    void Send_Watch_Ads_Clicked_On_Store(const std::string& item_name) { Record("Watch_Ads_On_Store:" + item_name); }
    void Send_Watch_Ads_Clicked_On_Gameplay(const std::string& item_name) {
        Record("Watch_Ads_On_Gameplay:" + item_name);
    }
    // The unlock screen's buttons, each with the presented item's name.
    void Send_Watch_Ads_Clicked_On_Unlock_Screen(const std::string& item_name) {
        Record("Watch_Ads_On_Unlock:" + item_name);
    }
    void Send_Skip_Clicked_On_Unlock_Screen(const std::string& item_name) { Record("Skip_On_Unlock:" + item_name); }
    void Send_Buy_Now_Clicked_On_Unlock_Screen(const std::string& item_name) {
        Record("Buy_Now_On_Unlock:" + item_name);
    }

    // What was reported this run, oldest first. The analytics channels that carry these out of
    // the game are not connected yet; until then this record is all there is.
    const std::vector<std::string>& Sent() const { return sent_; }

private:
    void Record(std::string event) { sent_.push_back(std::move(event)); }
    std::vector<std::string> sent_;
};

}  // namespace neon
