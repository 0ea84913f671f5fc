// Game_Elements_Control: every item of the workshop, their saved states, and the scene's views.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

class Customer_Control;
class Neon_Panel_Control;
class Unlockabe_Item;

// The items are every Unlockabe_Item below this object, inactive ones included, in hierarchy
// order; their names are the keys of the saved items string and must be unique.
class Game_Elements_Control : public eng::Component {
    ENG_COMPONENT(Game_Elements_Control)
public:
    eng::Ref<eng::Scene_Object> Workbench_Elements;  // the tool groups and tools; never hidden by a view
    eng::Ref<eng::Scene_Object> Showroom_Elements;   // the showroom groups and decorations
    eng::Ref<::neon::Customer_Control> Customer_Control;
    eng::Ref<::neon::Neon_Panel_Control> Neon_Panel_Control;  // optional: the panel the sign is sold on

    // The scene's views: the showroom is hidden only in the game view. The auction view presents
    // the sign on the neon panel; the others put the panel back and remove the sign shown before.
    void Show_Home_View() { Set_View(true, false); }
    void Show_Game_View() { Set_View(false, false); }
    void Show_Auction_View() { Set_View(true, true); }
    void Show_Upgrade_View() { Set_View(true, false); }

    // Every item's state as "name>state" records joined by "\", in hierarchy order.
    std::string Get_Items_Data() const;
    // Applies a saved items string record by record, each through the item's Set_Data_String
    // with all the effects of reaching that state. Unknown names and unreadable records are
    // reported in the log and skipped; the other records still apply. Unnamed items keep their state.
    void Set_Items_Data(const std::string& merged_data_string);
    // Re-runs the state hook of every active store item (after a video during play unlocked one).
    void Update_In_Game_Items_After_Unlock();

    std::vector<Unlockabe_Item*> Items() const;

private:
    void Set_Showroom(bool shown);
    void Set_View(bool showroom, bool panel_shows_sign);
};

}  // namespace neon
