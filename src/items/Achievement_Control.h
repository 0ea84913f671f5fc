// Achievement_Control: the unlock lists — which items unlock at which level — and the level-end unlock step.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/Unlockable_Info.h"

namespace neon {

class Achievement_List;
class Unlockabe_Item;

class Achievement_Control : public eng::Component {
    ENG_COMPONENT(Achievement_Control)
public:
    // The unlock list used until a progression is chosen (empty: the list of the level list the
    // game starts with).
    std::vector<Unlockable_Info> Achievements;
    std::vector<eng::Ref<Achievement_List>> Achievement_Lists;  // progressions 1 to 3
    // Entries the last level completion unlocked, one-time offers left out.
    std::vector<Unlockable_Info> Current_Unlocked_Items;

    // Without a chosen progression yet, takes the unlock list of the game's current level list.
    void Start() override;

    // Progression 1, 2 or 3 makes that list active (and its levels the items' unlock levels);
    // any other value keeps the active list.
    void Set_Achievement_List(int progression);
    // The active list, sorted by level.
    const std::vector<Unlockable_Info>& Active_Achievements() const;
    // The progression of the active list, or 0 while the editor's list is used.
    int Active_Progression() const { return active_progression_; }

    // Unlocks every entry of the active list for the level just finished; returns the unlocked
    // entries without the one-time offers.
    std::vector<Unlockable_Info> Unlock_New_Achievements();
    // The auction of a finished level is over: unlock, then present the first unlocked item on
    // the unlock screen, or go straight on. Ends in exactly one
    // Main_Game_Control.Achievement_Unlock_Show_Complete call.
    void Level_Complete();
    // Ends the unlock screen: the item's store menu may open, the level is finished. Acts once
    // per opening of the unlock screen; a later call (a late or repeated button or reward) is
    // logged and ignored, so the level index never advances twice.
    void Show_Complete();
    // False if nothing was unlocked; else the first unlocked item's Show_Store_Menu().
    bool Show_Unlocked_Item_Store_Menu();
    void Hide_Achievement_Screen();
    // Up to `count` items of the active list unlocking at the current level index or later, in
    // list order, whatever their state.
    std::vector<Unlockabe_Item*> Get_Next_Items(int count) const;
    // The unlock screen is open and its completion has not run yet.
    bool Completion_Pending() const { return completion_pending_; }

private:
    eng::Ref<Achievement_List> active_list_;
    int active_progression_ = 0;
    bool completion_pending_ = false;
};

}  // namespace neon
