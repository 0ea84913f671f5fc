/*
 * Turns the end of a level into item unlocks and then hands the game on. Level_Complete() unlocks
 * the active list's entries for the current level index and either opens the unlock screen or
 * reports to Main_Game_Control at once; with the screen open, Show_Complete() makes that report
 * later. Current_Unlocked_Items carries the result from the first step to the second, and
 * completion_pending_ lets one report through per opening. Set_Achievement_List() picks the list
 * that the unlocks and the preview of upcoming items read.
 */
#include "items/Achievement_Control.h"

#include "core/Game_Control.h"
#include "core/Main_Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "items/Achievement_List.h"
#include "items/One_Time_Offer.h"
#include "ui/Achievement_Show_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Achievement_Control::Describe(eng::Field_List<Achievement_Control>& f) {
    f("Achievements", &Achievement_Control::Achievements)("Achievement_Lists",
                                                          &Achievement_Control::Achievement_Lists);
    f.Operation("Show_Complete", &Achievement_Control::Show_Complete);
}
ENG_REGISTER_COMPONENT(Achievement_Control);

void Achievement_Control::Start() {
    // A list chosen before this runs stays active; its levels are already in the items.
    if (active_list_)
        return;
    if (Achievements.empty() && Orv::Game_Control) {
        Set_Achievement_List(Orv::Game_Control->Current_Level_List_Index);
        return;
    }
    // The editor's own list: its levels are the items' levels, as for a chosen list.
    for (const Unlockable_Info& entry : Achievements)
        if (Unlockabe_Item* item = entry.Unlockabe_Item.Get())
            item->Unlock_Level = entry.Unlock_Level;
}

void Achievement_Control::Set_Achievement_List(int progression) {
    if (progression < 1 || progression > 3)
        return;
    // Progressions 1 to 3 become indices 0 to 2. With only two lists set, progression 3 gives
    // index 2, which is logged as an error and leaves the previous list and progression in place.
    const size_t index = static_cast<size_t>(progression - 1);
    Achievement_List* list = index < Achievement_Lists.size() ? Achievement_Lists[index].Get() : nullptr;
    if (!list) {
        Get_Engine().Log().Error(Object().Name() +
                                 ": Set_Achievement_List(): no unlock list for progression " +
                                 std::to_string(progression));
        return;
    }
    active_list_ = list;
    active_progression_ = progression;
    // Every list wrote its levels into the items when it woke, the last one winning; the items
    // must carry the levels of the list being played.
    list->Apply_Unlock_Levels();
}

const std::vector<Unlockable_Info>& Achievement_Control::Active_Achievements() const {
    if (const Achievement_List* list = active_list_.Get())
        return list->Achievements;
    return Achievements;
}

// Reads the level index of the level just played, so it has to run before the
// Achievement_Unlock_Show_Complete() report, after which the index has moved on.
std::vector<Unlockable_Info> Achievement_Control::Unlock_New_Achievements() {
    const int level = Orv::Game_Control->Current_Level_Index;
    std::vector<Unlockable_Info> unlocked;
    // By index: an unlock may not change the list, but nothing here relies on that.
    const std::vector<Unlockable_Info>& list = Active_Achievements();
    for (size_t i = 0; i < list.size(); ++i) {
        const Unlockable_Info entry = list[i];
        // Only an exact match unlocks: at level 2 an entry for level 1 is passed over, whatever
        // its item's state.
        if (entry.Unlock_Level != level)
            continue;
        Unlockabe_Item* item = entry.Unlockabe_Item.Get();
        if (!item)
            continue;
        item->Unlock_Item();
        if (!dynamic_cast<One_Time_Offer*>(item))
            unlocked.push_back(entry);
    }
    return unlocked;
}

void Achievement_Control::Level_Complete() {
    Current_Unlocked_Items = Unlock_New_Achievements();
    Achievement_Show_Screen_Control* screen =
        Orv::UI_Control ? Orv::UI_Control->Achievement_Show_Screen_Control.Get() : nullptr;
    if (Current_Unlocked_Items.empty() || !screen) {
        if (!Current_Unlocked_Items.empty())
            Get_Engine().Log().Warning(Object().Name() + ": Level_Complete(): there is no unlock screen");
        Orv::Main_Game_Control->Achievement_Unlock_Show_Complete(false);
        return;
    }
    // Set before the screen opens, so that a completion coming from within Show_Screen() would
    // still count.
    completion_pending_ = true;
    screen->Show_Screen(Current_Unlocked_Items);
}

void Achievement_Control::Show_Complete() {
    if (!completion_pending_) {
        Get_Engine().Log().Warning(Object().Name() +
                                   ": Show_Complete(): the unlock screen is already closed");
        return;
    }
    // Cleared before the calls below, so a nested or repeated Show_Complete() is refused. The
    // store menu is tried first because the report needs to know whether it opened.
    completion_pending_ = false;
    const bool store_menu_opened = Show_Unlocked_Item_Store_Menu();
    Orv::Main_Game_Control->Achievement_Unlock_Show_Complete(store_menu_opened);
    Hide_Achievement_Screen();
}

bool Achievement_Control::Show_Unlocked_Item_Store_Menu() {
    if (Current_Unlocked_Items.empty())
        return false;
    // The front entry is the one the player was shown; further items unlocked at the same level
    // get no menu.
    Unlockabe_Item* item = Current_Unlocked_Items.front().Unlockabe_Item.Get();
    return item && item->Show_Store_Menu();
}

void Achievement_Control::Hide_Achievement_Screen() {
    if (Orv::UI_Control)
        if (Achievement_Show_Screen_Control* screen = Orv::UI_Control->Achievement_Show_Screen_Control.Get())
            screen->Hide_Screen();
}

std::vector<Unlockabe_Item*> Achievement_Control::Get_Next_Items(int count) const {
    std::vector<Unlockabe_Item*> next;
    if (count <= 0)
        return next;
    const int level = Orv::Game_Control->Current_Level_Index;
    for (const Unlockable_Info& entry : Active_Achievements()) {
        if (entry.Unlock_Level < level)
            continue;
        // An empty reference takes up none of `count`, so the search goes on to later entries.
        if (Unlockabe_Item* item = entry.Unlockabe_Item.Get())
            next.push_back(item);
        if (static_cast<int>(next.size()) >= count)
            break;
    }
    return next;
}

}  // namespace neon
