/*
 * Turns each gameplay, store or advert moment into a pair of records in the engine's analytics
 * sink, which Awake initialises. The public Send_ operations mostly just pick names and pass them
 * to a helper for their kind of moment: section, level design, item or advert. The helpers ask the
 * composing methods for level, scene name, section and progression, and every record ends up in
 * Send, which stamps the time. Those composing methods read Orv::Game_Control at the call and have
 * fallback values, so an event can still be sent when no game object exists.
 */
#include "monetization/Analytics_Control.h"

#include <cstdio>

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Player_Control.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"

namespace neon {

void Analytics_Control::Describe(eng::Field_List<Analytics_Control>& f) {
    f("Gameplay_Analytics", &Analytics_Control::Gameplay_Analytics);
}
ENG_REGISTER_COMPONENT(Analytics_Control);

void Analytics_Control::Awake() { Get_Engine().Analytics().Initialize(); }

// --- composed values ---

std::string Analytics_Control::Level_Index_Str(int level_index) {
    // The width of 3 is a minimum, so 7 gives "007" and 1234 stays whole. A minus sign counts
    // towards it: -5 gives "-05". Sixteen characters hold any 32-bit int with its sign and
    // terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", level_index);
    return std::string("Level") + digits;
}

std::string Analytics_Control::Level_Index_Str() const {
    // Without a game this yields "Level000", the same text as a real index of 0.
    return Level_Index_Str(Orv::Game_Control ? Orv::Game_Control->Current_Level_Index : 0);
}

std::string Analytics_Control::Level_Name() const {
    return Orv::Game_Control ? Orv::Game_Control->Current_Scene_Name : std::string();
}

std::string Analytics_Control::Level_Section() const {
    const Game_Control* game = Orv::Game_Control;
    // Both the game and its player link can be absent, so each is tested before the mode is read.
    const Player_Control* player = game ? game->Player_Control.Get() : nullptr;
    // Sections are only reported while a level is linked; without one the mode names nothing.
    return player ? Player_Control::Mode_Name(player->Game_Mode) : "None";
}

std::string Analytics_Control::Progression_Index() const {
    // Falls back to "1", not "0", when there is no game.
    return std::to_string(Orv::Game_Control ? Orv::Game_Control->Current_Level_List_Index : 1);
}

// --- sending ---

void Analytics_Control::Send(const char* channel, std::string name, Parameters parameters) {
    // The one place that records. Time is taken here, so callers never pass it, and the strings
    // are moved in because they were taken by value.
    eng::Analytics_Event e;
    e.Time = Get_Engine().Get_Time().Real_Time;
    e.Channel = channel;
    e.Name = std::move(name);
    e.Parameters = std::move(parameters);
    Get_Engine().Analytics().Record(e);
}

// Used for start, complete and fail. For level 12 in a scene called Lamp while bending, the second
// record carries progression_1 "Level012_Lamp" and progression_2 "Bending".
void Analytics_Control::Send_Section_Event(const char* event_name, const char* status) {
    Send("event", event_name,
         {{"level", Level_Index_Str()},
          {"level_name", Level_Name()},
          {"section", Level_Section()},
          {"progression", Progression_Index()}});
    Send("progression", status,
         {{"progression_1", Level_Index_Str() + "_" + Level_Name()}, {"progression_2", Level_Section()}});
}

// The second record has no parameters, so prefix and level are packed into its name, as in
// "Level_Skip:Level012_Lamp".
void Analytics_Control::Send_Level_Design_Event(const char* event_name, const char* id_prefix) {
    Send("event", event_name,
         {{"level", Level_Index_Str()}, {"level_name", Level_Name()}, {"progression", Progression_Index()}});
    Send("design", std::string(id_prefix) + ":" + Level_Index_Str() + "_" + Level_Name());
}

// One string serves as both the event name and the design prefix, so renaming it changes both
// records.
void Analytics_Control::Send_Item_Event(const char* event_name, const std::string& item_name) {
    Send("event", event_name, {{"item", item_name}, {"progression", Progression_Index()}});
    Send("design", std::string(event_name) + ":" + item_name);
}

void Analytics_Control::Send_Ad_Event(const char* event_name, const char* action, const char* ad_type) {
    // The named event goes out bare; the advert's type appears only in the second record.
    Send("event", event_name);
    Send("ad", action, {{"ad_type", ad_type}, {"ad_sdk_name", "AdMob"}, {"placement", "General"}});
}

void Analytics_Control::Send_Level_Section_Start() { Send_Section_Event("level_started", "start"); }
void Analytics_Control::Send_Level_Section_Complete() { Send_Section_Event("level_complete", "complete"); }
void Analytics_Control::Send_Level_Fail() { Send_Section_Event("level_failed", "fail"); }
// A skip is a design event rather than a progression status, so it carries no section.
void Analytics_Control::Send_Level_Skip() { Send_Level_Design_Event("level_skipped", "Level_Skip"); }

void Analytics_Control::Send_Undo() {
    // Section, and no progression.
    Send("event", "undo_clicked",
         {{"level", Level_Index_Str()}, {"level_name", Level_Name()}, {"section", Level_Section()}});
    // Composed by hand because Send_Level_Design_Event would send progression in place of the
    // section.
    Send("design", "Undo:" + Level_Index_Str() + "_" + Level_Name());
}

void Analytics_Control::Send_Best_Offer_Clicked() {
    Send_Level_Design_Event("best_offer_clicked", "Best_Offer");
}
void Analytics_Control::Send_Sell_It_Clicked() { Send_Level_Design_Event("sell_it_clicked", "Sell_It"); }

void Analytics_Control::Send_Watch_Ads_Clicked_On_Unlock_Screen(const std::string& item_name) {
    Send_Item_Event("Watch_Ads_On_Unlock", item_name);
}
void Analytics_Control::Send_Skip_Clicked_On_Unlock_Screen(const std::string& item_name) {
    Send_Item_Event("Skip_On_Unlock", item_name);
}
void Analytics_Control::Send_Buy_Now_Clicked_On_Unlock_Screen(const std::string& item_name) {
    Send_Item_Event("Buy_Now_On_Unlock", item_name);
}
void Analytics_Control::Send_Watch_Ads_Clicked_On_Store(const std::string& item_name) {
    Send_Item_Event("Watch_Ads_On_Store", item_name);
}
void Analytics_Control::Send_Watch_Ads_Clicked_On_Gameplay(const std::string& item_name) {
    Send_Item_Event("Watch_Ads_On_Gameplay", item_name);
}
void Analytics_Control::Send_Buy_Now_Clicked_On_Store(const std::string& item_name) {
    Send_Item_Event("Buy_Now_On_Store", item_name);
}

void Analytics_Control::Send_Interstitial_Ad_Show() {
    Send_Ad_Event("Interstitial_Ad_Show", "show", "interstitial");
}
void Analytics_Control::Send_Rewarded_Ad_Show() {
    Send_Ad_Event("Rewarded_Ad_Show", "show", "rewarded_video");
}
void Analytics_Control::Send_Rewarded_Ad_Watched() {
    Send_Ad_Event("Rewarded_Ad_Watched", "reward_received", "rewarded_video");
}

}  // namespace neon
