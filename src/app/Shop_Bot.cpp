/*
 * Answers the unlock screen, the upgrade screen, its store menus and the coins offer, with at most
 * one press started per frame. Step is the entry point: it first finishes a drag under way, then
 * sits out the wait after the last press, and only then hands the frame to the handler of the
 * screen that is up. The handlers keep no place of their own; they read the screen again on each
 * call, and what must last between frames sits in the counters and name sets. Waits are counted in
 * calls of Step, so it has to be called once per frame.
 */
#include "app/Shop_Bot.h"

#include <algorithm>
#include <cmath>

#include "app/Bot_Scene_Queries.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Scroll_View.h"
#include "engine/ui/Widget.h"
#include "items/Game_Elements_Control.h"
#include "items/Store_Item.h"
#include "items/Store_Item_Button.h"
#include "items/Store_Item_Group.h"
#include "items/Upgrade_Button.h"
#include "items/Upgrade_Screen_Control.h"
#include "monetization/Monetization_Control.h"
#include "ui/Achievement_Show_Screen_Control.h"
#include "ui/Not_Enough_Coins_Popup_Control.h"
#include "ui/UI_Control.h"

namespace neon {

namespace {
using e_Item_State = Unlockabe_Item::e_Item_State;

constexpr int kAfter_Press = 10;     // frames to let a press take effect
constexpr int kSettle = 40;          // frames for a camera move to end before pressing the scenery
constexpr float kDrag_Step = 40.0f;  // screen pixels per frame of a strip drag
// 3 * 60 is 180 frames, three seconds at 60 frames a second.
constexpr int kReady_Wait = 3 * 60;  // frames to wait for the advert service to have a video ready

const eng::Scene_Object* Child(const eng::Ref<eng::Scene_Object>& parent, const char* name) {
    return parent ? parent->Find(name) : nullptr;
}
}  // namespace

Shop_Bot::Shop_Bot(eng::Engine& engine, eng::Injected_Pointers& pointers, Options options)
    : options_(options), finger_(engine, pointers) {}

bool Shop_Bot::Press(const eng::Scene_Object* o) { return After_Press(finger_.Tap_Widget(o)); }

bool Shop_Bot::Press_Path(const char* path) { return After_Press(finger_.Tap_Path(path)); }

bool Shop_Bot::Press_World(const eng::Scene_Object& object) { return After_Press(finger_.Tap_World(object)); }

// Only a press that happened starts the wait; after a failed one the next Step may try again at
// once.
bool Shop_Bot::After_Press(bool pressed) {
    if (pressed)
        wait_ = kAfter_Press;
    return pressed;
}

void Shop_Bot::Record_Use(const std::string& tool) {
    if (tool.empty())
        return;
    // One call adds one, so Uses() equals the number of levels only if the caller records a tool
    // once per level.
    ++uses_[tool];
    used_.insert(tool);
}

int Shop_Bot::Uses(const std::string& tool) const {
    auto it = uses_.find(tool);
    return it == uses_.end() ? 0 : it->second;
}

bool Shop_Bot::Videos_Pay() const {
    return options_.Watch_Videos && Orv::Monetization_Control &&
           Orv::Monetization_Control->Is_Rewarded_Video_Available();
}

// The order of the checks matters. A drag holds the finger down and must end before anything else
// is pressed; the coins offer is closed before the screens are looked at; an open unlock screen
// goes before the upgrade screen. False means that nothing here is up, or that there is no UI yet.
bool Shop_Bot::Step(bool go_shopping) {
    UI_Control* ui = Orv::UI_Control;
    if (!ui)
        return false;
    if (drag_left_ != 0) {
        // Both limits and drag_left_ are whole numbers, so the cast below loses nothing and the
        // rest reaches exactly 0. A drag of 100 moves 40, 40 and 20 pixels, then lifts the finger
        // in the same frame as the last move.
        const float step = std::clamp(static_cast<float>(drag_left_), -kDrag_Step, kDrag_Step);
        finger_.Drag_By({step, 0.0f});
        drag_left_ -= static_cast<int>(step);
        if (drag_left_ == 0) {
            finger_.Up();
            wait_ = kAfter_Press;
        }
        return true;
    }
    Achievement_Show_Screen_Control* unlock = ui->Achievement_Show_Screen_Control.Get();
    Upgrade_Screen_Control* upgrade = ui->Upgrade_Screen_Control.Get();
    Not_Enough_Coins_Popup_Control* coins = ui->Not_Enough_Coins_Popup_Control.Get();
    const bool busy = (unlock && unlock->Is_Open()) || (upgrade && upgrade->Object().Active_Self()) ||
                      (coins && coins->Object().Active_Self());
    if (!busy) {
        // With every screen closed the last video request is forgotten, so an item of the same
        // name can be asked for again when a screen opens.
        watched_on_.clear();
        return false;
    }
    // Counted before the wait below, so frames spent waiting after a press also count as settling.
    // An open store menu or a closed upgrade screen puts it back to 0.
    settle_ = upgrade && upgrade->Object().Active_Self() && !upgrade->Active_Item_Group ? settle_ + 1 : 0;
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    // The bot never asks for coins by video: a refused purchase's offer is closed.
    if (coins && coins->Object().Active_Self()) {
        Press(coins->Object().Find("Close_Button"));
        return true;
    }
    if (unlock && unlock->Is_Open())
        return Step_Unlock_Screen(*unlock);
    // The upgrade screen exists here: the frame is busy, and the coins offer and the unlock screen
    // have been ruled out, so only its being active is left.
    if (upgrade->Active_Item_Group)
        return Step_Store_Menu(*upgrade);
    return Step_Upgrade_Screen(*upgrade, go_shopping);
}

// Handles whichever set of buttons is shown: claim, video or buy. If none is shown yet it does
// nothing and still returns true, so the caller keeps waiting.
bool Shop_Bot::Step_Unlock_Screen(Achievement_Show_Screen_Control& screen) {
    Unlockabe_Item* item = screen.Unlocked_Item.Get();
    const std::string name = item ? item->Get_Item_Name() : std::string();
    if (Shown(screen.Free_Claim_Buttons.Get())) {
        if (Press(Child(screen.Free_Claim_Buttons, "Claim_Button")))
            got_.insert(name);
        return true;
    }
    if (Shown(screen.RV_Claim_Buttons.Get())) {
        // watched_on_ limits this to one request per item. Later frames fall through to the
        // countdown, 480 frames by default, and Skip is pressed once it has run out.
        if (Videos_Pay() && watched_on_ != name) {
            if (Press(Child(screen.RV_Claim_Buttons, "Watch_Button"))) {
                watched_on_ = name;
                video_wait_ = options_.Video_Wait_Frames;
            }
            return true;
        }
        if (video_wait_ > 0) {
            --video_wait_;
            // The item being in use is the sign that the video paid out; the request alone does
            // not put it in got_.
            if (item && item->State == e_Item_State::In_Use)
                got_.insert(name);
            return true;
        }
        Press(Child(screen.RV_Claim_Buttons, "Skip_Button"));
        return true;
    }
    if (Shown(screen.Buy_Now_Buttons.Get())) {
        if (item && options_.Buy_Items && Orv::Game_Control->Coins >= item->Price) {
            if (Press(Child(screen.Buy_Now_Buttons, "Buy_Button")))
                got_.insert(name);
        } else {
            Press(Child(screen.Buy_Now_Buttons, "Skip_Button"));
        }
    }
    return true;
}

// Picks by priority: an affordable item, then a locked item with a video to watch, then an owned
// tool used less than the present one. Null with `waiting` set means ask again next frame; null
// without it means the menu has nothing more to offer.
Store_Item_Button* Shop_Bot::Next_Store_Press(Upgrade_Screen_Control& screen, bool& waiting) {
    waiting = false;
    // Marked here too, so a group counts as visited however its menu came to be open.
    if (Store_Item_Group* group = screen.Active_Item_Group.Get())
        visited_.insert(group->Get_Item_Name());
    eng::Scene_Object* content = screen.Store_Menu_Content.Get();
    if (!content)
        return nullptr;
    std::vector<Store_Item_Button*> buttons;
    for (Store_Item_Button* b : content->Get_Components_In_Children<Store_Item_Button>(false))
        if (b->Store_Item)
            buttons.push_back(b);
    const int coins = Orv::Game_Control->Coins;
    for (Store_Item_Button* b : buttons)
        if (b->Store_Item->State == e_Item_State::Buyable && options_.Buy_Items &&
            coins >= b->Store_Item->Price) {
            // The same button can be picked on several frames while the strip is dragged to it;
            // the set keeps the name once.
            got_.insert(b->Store_Item->Get_Item_Name());
            return b;
        }
    for (Store_Item_Button* b : buttons) {
        const std::string name = b->Store_Item->Get_Item_Name();
        if (b->Store_Item->State != e_Item_State::Watch_Ads_Locked || !options_.Watch_Videos ||
            tried_videos_.count(name))
            continue;
        // The advert service reloads for a moment after each video: give it that moment.
        if (!Videos_Pay() && ready_wait_ < kReady_Wait) {
            ++ready_wait_;
            waiting = true;
            return nullptr;
        }
        // The wait is shared by the menu's items: after 180 frames without a video, this item and
        // the locked ones after it are given up in one pass, not after a wait each.
        if (!Videos_Pay()) {
            tried_videos_.insert(name);
            continue;
        }
        return b;
    }
    ready_wait_ = 0;
    // Put to use the owned item that has been used in the fewest levels, so new tools are tried.
    Store_Item_Button* in_use = nullptr;
    Store_Item_Button* least = nullptr;
    for (Store_Item_Button* b : buttons) {
        const e_Item_State s = b->Store_Item->State;
        if (s == e_Item_State::In_Use && !in_use)
            in_use = b;
        if (s != e_Item_State::Owned)
            continue;
        if (!least || Uses(b->Store_Item->Get_Item_Name()) < Uses(least->Store_Item->Get_Item_Name()))
            least = b;
    }
    // The count must be strictly lower. With 3 uses for the tool in use and 1 and 2 for two owned
    // ones, the one with 1 is pressed; on a tie nothing is, so equal tools are not swapped back
    // and forth and the menu can close.
    if (least &&
        (!in_use || Uses(least->Store_Item->Get_Item_Name()) < Uses(in_use->Store_Item->Get_Item_Name())))
        return least;
    return nullptr;
}

// Works through one open menu, a press at a time: wait for a requested video, ask for the next
// press, bring its button into view, press it, and close the menu when nothing is left.
bool Shop_Bot::Step_Store_Menu(Upgrade_Screen_Control& screen) {
    // A video asked for in this menu: wait for it to pay out, or give it up.
    if (video_wait_ > 0 && !watched_on_.empty()) {
        --video_wait_;
        for (Store_Item* item : screen.Active_Item_Group->Get_Store_Items())
            if (item->Get_Item_Name() == watched_on_ && item->State != e_Item_State::Watch_Ads_Locked) {
                got_.insert(watched_on_);
                // Ends the wait early; the next call then clears watched_on_ and looks for another
                // press.
                video_wait_ = 0;
            }
        return true;
    }
    watched_on_.clear();
    bool waiting = false;
    Store_Item_Button* next = Next_Store_Press(screen, waiting);
    if (waiting)
        return true;
    if (!next) {
        Press(Child(screen.Store_Menu, "Close_Button"));
        // Set after Press, which would leave only the shorter kAfter_Press.
        wait_ = kSettle;
        return true;
    }
    if (!Scroll_Into_View(screen, *next))
        return true;
    if (Press(&next->Object()) && next->Store_Item->State == e_Item_State::Watch_Ads_Locked) {
        // One try per visit; then wait for the video to pay out.
        watched_on_ = next->Store_Item->Get_Item_Name();
        tried_videos_.insert(watched_on_);
        video_wait_ = options_.Video_Wait_Frames;
    }
    return true;
}

// Only starts the drag: the finger goes down here, and the following Steps move and lift it. The
// button is then picked and measured anew. With no widget or strip to measure it reports true, so
// the press is tried as it is.
bool Shop_Bot::Scroll_Into_View(Upgrade_Screen_Control& screen, const Store_Item_Button& button) {
    const eng::Widget* widget = button.Object().Get_Component<eng::Widget>();
    const eng::Scroll_View* strip = screen.Scroll_Rect.Get();
    if (!widget || !strip)
        return true;
    const eng::Rect r = widget->Screen_Rect();
    const eng::Rect view = strip->Screen_Rect();
    // One pixel of slack on each side keeps rounding from starting another drag.
    if (r.Min.x >= view.Min.x - 1.0f && r.Max.x <= view.Max.x + 1.0f)
        return true;
    // Drag the strip from its middle by the distance that centres the button.
    finger_.Down(view.Center());
    // For a view from 0 to 1000 and a button from 1100 to 1200 this is 500 - 1150 = -650: sixteen
    // moves of 40 to the left, then one of 10.
    drag_left_ = static_cast<int>(std::lround(view.Center().x - r.Center().x));
    // Zero would mean no drag to Step, and the finger would stay down; -1 makes it move one pixel
    // and lift.
    if (drag_left_ == 0)
        drag_left_ = -1;
    return false;
}

bool Shop_Bot::Step_Upgrade_Screen(Upgrade_Screen_Control& screen, bool go_shopping) {
    // Runs only while no store menu is open, so each menu opened later starts with all its videos
    // untried.
    tried_videos_.clear();
    if (go_shopping && settle_ < kSettle)
        return true;  // the camera is still turning to the shop
    if (go_shopping) {
        // Each tool and decoration group in use, by its plus spot in the scenery.
        for (Upgrade_Button* plus :
             Orv::Game_Elements_Control->Object().Get_Components_In_Children<Upgrade_Button>(false)) {
            const eng::Scene_Object* parent = plus->Object().Parent();
            const Store_Item_Group* group = parent ? parent->Get_Component<Store_Item_Group>() : nullptr;
            if (!group || visited_.count(group->Get_Item_Name()))
                continue;
            // Each side of the shop shows its own plus spots: turn round to a group's side first.
            if (!finger_.On_Screen(plus->Object()) && turned_for_ != group->Get_Item_Name()) {
                turned_for_ = group->Get_Item_Name();
                Press(
                    Child(screen.Screen_Buttons, screen.View_Mode ? "Workbench_Button" : "Showroom_Button"));
                settle_ = 0;
                return true;
            }
            // Marked before the press, so a spot that cannot be pressed is passed over and cannot
            // hold up the visit.
            visited_.insert(group->Get_Item_Name());
            if (Press_World(plus->Object()))
                return true;
        }
    }
    // Reached when not shopping, or when no unvisited group could be pressed.
    Press(Child(screen.Screen_Buttons, "Done_Button"));
    return true;
}

}  // namespace neon
