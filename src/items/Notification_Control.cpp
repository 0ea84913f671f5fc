/*
 * Turns the lit or dark state of the listed groups' badges into one string and back.
 * Get_Data_String stores each badge object's active flag under the object's name, and
 * Set_Data_String finds the group for each readable record by that name. It changes a badge
 * through the group's show and hide calls rather than on the object, because those calls also keep
 * the home and upgrade screen counters in step.
 */
#include "items/Notification_Control.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Log_Text.h"
#include "items/Item_Records.h"
#include "items/Store_Item_Group.h"

namespace neon {

void Notification_Control::Describe(eng::Field_List<Notification_Control>& f) {
    f("Store_Item_Groups", &Notification_Control::Store_Item_Groups);
}
ENG_REGISTER_COMPONENT(Notification_Control);

std::string Notification_Control::Get_Data_String() const {
    std::vector<Item_Records::Record> records;
    for (const eng::Ref<Store_Item_Group>& ref : Store_Item_Groups) {
        const Store_Item_Group* group = ref.Get();
        const eng::Scene_Object* icon = group ? group->Notification_Icon.Get() : nullptr;
        // A listed group without a badge has nothing to remember.
        if (!icon)
            continue;
        records.push_back({icon->Name(), icon->Active_Self() ? "1" : "0"});
    }
    return Item_Records::Join(records);
}

void Notification_Control::Set_Data_String(const std::string& merged_data_string) {
    std::vector<std::string> malformed;
    const std::vector<Item_Records::Record> records = Item_Records::Split(merged_data_string, &malformed);
    for (const std::string& bad : malformed)
        Get_Engine().Log().Warning(Object().Name() + ": Set_Data_String(): Record without a flag skipped: " +
                                   eng::Log_Text::Escaped(bad));
    for (const Item_Records::Record& record : records) {
        Store_Item_Group* found = nullptr;
        for (const eng::Ref<Store_Item_Group>& ref : Store_Item_Groups) {
            Store_Item_Group* group = ref.Get();
            const eng::Scene_Object* icon = group ? group->Notification_Icon.Get() : nullptr;
            // The first listed group with this name takes the record, so a second group with the
            // same badge name would not be restored.
            if (icon && icon->Name() == record.Name) {
                found = group;
                break;
            }
        }
        if (!found) {
            Get_Engine().Log().Warning(Object().Name() + ": Set_Items_Data(): Item with name not found!: " +
                                       eng::Log_Text::Escaped(record.Name));
            continue;
        }
        // Only the exact text "1" lights a badge; "0" and every other value darken it. Repeating
        // the current state moves no counter, since the group ignores it.
        if (record.Value == "1")
            found->Show_Notification_Icon();
        else
            found->Hide_Notification_Icon();
    }
}

}  // namespace neon
