// Unlockabe_Item: the base of every item that can be locked, unlocked, bought or earned by a video.
#pragma once

#include "engine/scene/Component.h"

namespace neon {

class Unlockabe_Item : public eng::Component {
public:
    // A rewarded video for this item has paid out, offered from the store, during play, or on
    // the level-unlock screen.
    virtual void Ads_Watched_For_Item_In_Store() = 0;
    virtual void Ads_Watched_For_Item_In_Gameplay() = 0;
    virtual void Ads_Watched_For_Item_On_Level_Unlock() = 0;
};

}  // namespace neon
