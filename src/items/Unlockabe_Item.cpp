/*
 * Runs the lock, sale and use states that unlockable items share, and turns a state into its saved
 * text and back. Unlocking, locking and loading all pass through Set_State, which shows or hides
 * the scene object before the new value is stored. The name from Get_Item_Name is also the key by
 * which the upgrade screen looks up an icon.
 */
#include "items/Unlockabe_Item.h"

#include <array>
#include <charconv>

#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "items/Upgrade_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

// Abstract: described for its subclasses (Include_Base), never registered on its own.
void Unlockabe_Item::Describe(eng::Field_List<Unlockabe_Item>& f) {
    f("Use_Model_Name", &Unlockabe_Item::Use_Model_Name)("Item_Name", &Unlockabe_Item::Item_Name)(
        "State", &Unlockabe_Item::State)("Unlock_Level", &Unlockabe_Item::Unlock_Level)(
        "Price", &Unlockabe_Item::Price)("Newly_Unlocked", &Unlockabe_Item::Newly_Unlocked)(
        "Show_Notification", &Unlockabe_Item::Show_Notification);
}

void Unlockabe_Item::Unlock_Item() {
    // Marked before Set_State, so an override of Set_State or Activate_Item already sees the flag.
    if (Show_Notification)
        Newly_Unlocked = true;
    Set_State(e_Item_State::In_Use);
}

void Unlockabe_Item::Lock_Item() { Set_State(e_Item_State::Locked); }

void Unlockabe_Item::Set_State(e_Item_State new_state) {
    // State still holds the old value while either hook runs, and the second test needs it to
    // notice that the item is leaving In_Use. A move from 3 to 2 calls neither hook.
    if (new_state == e_Item_State::In_Use)
        Activate_Item();
    else if (State == e_Item_State::In_Use)
        Deactivate_Item();
    State = new_state;
}

void Unlockabe_Item::Activate_Item() { Object().Set_Active(true); }
void Unlockabe_Item::Deactivate_Item() { Object().Set_Active(false); }

std::string Unlockabe_Item::Get_Data_String() const { return std::to_string(static_cast<int32_t>(State)); }

void Unlockabe_Item::Set_Data_String(const std::string& data) {
    e_Item_State state;
    if (Parse_State(data, state))
        Set_State(state);
}

bool Unlockabe_Item::Parse_State(const std::string& text, e_Item_State& out) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return false;
    // std::from_chars accepts a minus but no plus, so one plus is stepped over: " +3 " is read as
    // 3. A lone "+" leaves an empty range, which is refused below.
    if (text[begin] == '+')
        ++begin;
    int32_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole trimmed text must be the number: "3x" stops at the x and fails, and a value too
    // large for int32_t sets ec.
    if (ec != std::errc() || ptr != last || first == last)
        return false;
    // The writer only ever produces the five states; a number outside them would leave the item
    // in a state no screen or rule knows, so it is refused like any other unreadable text.
    if (value < 0 || value > static_cast<int32_t>(e_Item_State::In_Use))
        return false;
    out = static_cast<e_Item_State>(value);
    return true;
}

std::string Unlockabe_Item::Get_Item_Name() const {
    if (Use_Model_Name)
        return Remove_Extensions(Object().Name());
    // An empty name, or one with a space, is logged but still returned as it is.
    if (!Item_Name.empty() && Item_Name.find(' ') == std::string::npos)
        return Item_Name;
    Get_Engine().Log().Warning(Object().Name() + ": Store_Item: Get_Item_Name(): Item_Name is invalid!");
    return Item_Name;
}

eng::Picture* Unlockabe_Item::Get_Item_Icon() const {
    if (!Orv::UI_Control)
        return nullptr;
    Upgrade_Screen_Control* screen = Orv::UI_Control->Upgrade_Screen_Control.Get();
    return screen ? screen->Find_Item_Icon(*this) : nullptr;
}

std::string Unlockabe_Item::Remove_Extensions(const std::string& str) {
    static constexpr std::array<std::string_view, 3> kSuffixes = {"_Geo", "_Prefab", "_Grp"};
    const std::string_view s = str;
    // At most one suffix comes off: "Lamp_Geo_Prefab" becomes "Lamp_Geo". A name that is nothing
    // but a suffix becomes empty.
    for (std::string_view suffix : kSuffixes)
        if (s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix)
            return std::string(s.substr(0, s.size() - suffix.size()));
    return str;
}

}  // namespace neon
