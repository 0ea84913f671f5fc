/*
 * Saves and restores the states of the items below this object as one string, and switches the
 * scene between its views. Writing and reading both start from Items(), so they cover the same
 * set, and Item_Records handles the text both ways. Reading matches records by name, not by
 * position, so the order of items may change between saves. The view operations share Set_View,
 * which touches the showroom and the panel but not the workbench.
 */
#include "items/Game_Elements_Control.h"

#include "auction/Customer_Control.h"
#include "crafting/Neon_Panel_Control.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Log_Text.h"
#include "items/Item_Records.h"
#include "items/Store_Item.h"

namespace neon {

void Game_Elements_Control::Describe(eng::Field_List<Game_Elements_Control>& f) {
    f("Workbench_Elements", &Game_Elements_Control::Workbench_Elements)(
        "Showroom_Elements", &Game_Elements_Control::Showroom_Elements)(
        "Customer_Control", &Game_Elements_Control::Customer_Control)(
        "Neon_Panel_Control", &Game_Elements_Control::Neon_Panel_Control);
    f.Operation("Show_Home_View", &Game_Elements_Control::Show_Home_View);
    f.Operation("Show_Game_View", &Game_Elements_Control::Show_Game_View);
    f.Operation("Show_Auction_View", &Game_Elements_Control::Show_Auction_View);
    f.Operation("Show_Upgrade_View", &Game_Elements_Control::Show_Upgrade_View);
}
ENG_REGISTER_COMPONENT(Game_Elements_Control);

void Game_Elements_Control::Set_Showroom(bool shown) {
    if (eng::Scene_Object* showroom = Showroom_Elements.Get())
        showroom->Set_Active(shown);
}

void Game_Elements_Control::Set_View(bool showroom, bool panel_shows_sign) {
    Set_Showroom(showroom);
    // The member of the same name hides the class in this scope, so the type needs its full
    // qualification.
    if (::neon::Neon_Panel_Control* panel = Neon_Panel_Control.Get()) {
        if (panel_shows_sign)
            panel->Set_Show_Position();
        else
            panel->Set_Default_Position();
    }
}

// True keeps inactive objects in the list; without it, an owned poster that is switched off would
// drop out of the save.
std::vector<Unlockabe_Item*> Game_Elements_Control::Items() const {
    return Object().Get_Components_In_Children<Unlockabe_Item>(true);
}

std::string Game_Elements_Control::Get_Items_Data() const {
    std::vector<Item_Records::Record> records;
    for (const Unlockabe_Item* item : Items())
        records.push_back({item->Get_Item_Name(), item->Get_Data_String()});
    return Item_Records::Join(records);
}

void Game_Elements_Control::Set_Items_Data(const std::string& merged_data_string) {
    std::vector<std::string> malformed;
    const std::vector<Item_Records::Record> records = Item_Records::Split(merged_data_string, &malformed);
    // The text comes from the save, so it is escaped to keep a stray line break from starting a
    // log line of its own.
    for (const std::string& bad : malformed)
        Get_Engine().Log().Warning(Object().Name() + ": Set_Items_Data(): Record without a state skipped: " +
                                   eng::Log_Text::Escaped(bad));
    // Gathered once for all records, so these pointers must stay valid while the state changes
    // below run their effects.
    const std::vector<Unlockabe_Item*> items = Items();
    for (const Item_Records::Record& record : records) {
        Unlockabe_Item* found = nullptr;
        // The comparison is case-sensitive and the first match wins, so a second item with the
        // same name would never receive a record.
        for (Unlockabe_Item* item : items)
            if (item->Get_Item_Name() == record.Name) {
                found = item;
                break;
            }
        if (!found) {
            Get_Engine().Log().Warning(Object().Name() + ": Set_Items_Data(): Item with name not found!: " +
                                       eng::Log_Text::Escaped(record.Name));
            continue;
        }
        // Takes effect at once, so record order matters: "Space_Poster>4\Retro_Poster>4" leaves
        // Retro_Poster in use and Space_Poster merely owned.
        found->Set_Data_String(record.Value);
    }
}

void Game_Elements_Control::Update_In_Game_Items_After_Unlock() {
    for (Store_Item* item : Object().Get_Components_In_Children<Store_Item>(false))
        item->Store_State_Updated();
}

}  // namespace neon
