// Shop_Bot: the bot's hands between levels for unlocks and the shop — it claims, buys, watches for or skips a
// newly unlocked item, and in the shop buys what it can afford and puts new tools to use.
#pragma once

#include <map>
#include <set>
#include <string>

#include "app/Bot_Finger.h"  // also declares eng::Engine, Injected_Pointers and Scene_Object

namespace neon {

class Achievement_Show_Screen_Control;
class Store_Item;
class Store_Item_Button;
class Upgrade_Screen_Control;

// Every action is a press (or a drag of the store strip) through the pointer, at the spot a
// player would touch. One instance follows a whole run, so it remembers which tools it has used.
class Shop_Bot {
public:
    struct Options {
        // Press a video button when one is offered and ready; a video that has not paid out after
        // Video_Wait_Frames is given up (the item is skipped).
        bool Watch_Videos = true;
        int Video_Wait_Frames = 8 * 60;
        bool Buy_Items = true;  // off: coins are never spent
    };

    Shop_Bot(eng::Engine& engine, eng::Injected_Pointers& pointers, Options options);

    // One frame's step for the unlock screen, a store menu, the coins offer and the upgrade
    // screen. True while one of them is up and this bot is acting on it. With `go_shopping` the
    // upgrade screen's tool groups are visited before its Done button; else Done at once.
    bool Step(bool go_shopping);
    // A new shop visit begins (the groups visited so far are forgotten).
    void Begin_Visit() {
        visited_.clear();
        turned_for_.clear();
    }

    // Items bought with coins, got for a video or claimed, by name.
    const std::set<std::string>& Got() const { return got_; }
    // Tools the bot has used in play, by name.
    const std::set<std::string>& Used() const { return used_; }
    // The bot used the tool in a level (painters and plugs it picked up, the heater in use).
    void Record_Use(const std::string& tool);
    // Levels the tool was used in.
    int Uses(const std::string& tool) const;

private:
    // Videos are wanted and the advert service has one ready.
    bool Videos_Pay() const;
    bool Step_Unlock_Screen(Achievement_Show_Screen_Control& screen);
    bool Step_Store_Menu(Upgrade_Screen_Control& screen);
    bool Step_Upgrade_Screen(Upgrade_Screen_Control& screen, bool go_shopping);
    // The press a store menu wants next (null: close it, unless `waiting` says to ask again).
    Store_Item_Button* Next_Store_Press(Upgrade_Screen_Control& screen, bool& waiting);
    // Presses a shown widget at its centre.
    bool Press(const eng::Scene_Object* widget_object);
    bool Press_Path(const char* path);
    // Presses the screen point of a world object (a plus spot), when it is on screen.
    bool Press_World(const eng::Scene_Object& object);
    // Gives a press that happened its time to take effect; returns `pressed`.
    bool After_Press(bool pressed);
    // Brings a store button into the strip's view with a drag; true once it is in view.
    bool Scroll_Into_View(Upgrade_Screen_Control& screen, const Store_Item_Button& button);

    Options options_;
    Bot_Finger finger_;  // presses, and the drags of the store strip
    int wait_ = 0;
    int video_wait_ = 0;
    std::string watched_on_;              // the item whose video was asked for
    std::set<std::string> tried_videos_;  // store items whose video was asked for in this visit
    std::set<std::string> visited_;       // groups whose store menu this visit opened
    std::string turned_for_;              // the group the shop was last turned round to reach
    std::map<std::string, int> uses_;
    std::set<std::string> got_, used_;
    int ready_wait_ = 0;  // frames waited for a video to be ready
    int settle_ = 0;      // frames the upgrade screen's own view has been up
    int drag_left_ = 0;   // screen pixels of a strip drag still to make
};

}  // namespace neon
