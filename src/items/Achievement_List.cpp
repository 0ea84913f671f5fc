/*
 * Keeps one unlock list in level order, copies its levels into the items it names, and loads and
 * saves its entries as JSON. Awake() prepares each list by itself; as lists share items,
 * Achievement_Control applies the chosen one again.
 */
#include "items/Achievement_List.h"

#include <algorithm>

#include "items/Unlockabe_Item.h"

namespace neon {

void Achievement_List::Describe(eng::Field_List<Achievement_List>& f) {
    f("Achievements", &Achievement_List::Achievements);
}
ENG_REGISTER_COMPONENT(Achievement_List);

void Achievement_List::Awake() {
    Apply_Unlock_Levels();
    Sort_Achievements();
}

void Achievement_List::Apply_Unlock_Levels() {
    // An item listed twice ends with the level of its later entry.
    for (const Unlockable_Info& entry : Achievements)
        if (Unlockabe_Item* item = entry.Unlockabe_Item.Get())
            item->Unlock_Level = entry.Unlock_Level;
}

void Achievement_List::Sort_Achievements() {
    // Stable, because the first entry of a level is the one presented: Plants stays ahead of
    // Cactus at level 2.
    std::stable_sort(
        Achievements.begin(), Achievements.end(),
        [](const Unlockable_Info& a, const Unlockable_Info& b) { return Compare_Achievement(a, b) < 0; });
}

int Achievement_List::Compare_Achievement(const Unlockable_Info& a, const Unlockable_Info& b) {
    if (a.Unlock_Level > b.Unlock_Level)
        return 1;
    if (a.Unlock_Level < b.Unlock_Level)
        return -1;
    return 0;
}

}  // namespace neon

namespace eng {

void Field_Traits<neon::Unlockable_Info>::Read(neon::Unlockable_Info& m, const nlohmann::json& j,
                                               Load_Context& ctx) {
    const char* expected = "expected {\"Unlockabe_Item\": reference, \"Unlock_Level\": integer}";
    // Exactly these two keys are accepted, so a misspelt or extra one is reported instead of
    // ignored.
    if (!j.is_object() || j.size() != 2 || !j.contains("Unlockabe_Item") || !j.contains("Unlock_Level"))
        ctx.Fail(expected);
    Field_Traits<Ref<neon::Unlockabe_Item>>::Read(m.Unlockabe_Item, j["Unlockabe_Item"], ctx);
    Field_Traits<int>::Read(m.Unlock_Level, j["Unlock_Level"], ctx);
}

void Field_Traits<neon::Unlockable_Info>::Write(const neon::Unlockable_Info& m, nlohmann::json& j,
                                                Save_Context& ctx) {
    j = nlohmann::json::object();
    Field_Traits<Ref<neon::Unlockabe_Item>>::Write(m.Unlockabe_Item, j["Unlockabe_Item"], ctx);
    j["Unlock_Level"] = m.Unlock_Level;
}

void Field_Traits<neon::Unlockable_Info>::Remap(neon::Unlockable_Info& m, const Ref_Remap& map) {
    // Only the reference needs remapping; the level is a plain number.
    Field_Traits<Ref<neon::Unlockabe_Item>>::Remap(m.Unlockabe_Item, map);
}

}  // namespace eng
