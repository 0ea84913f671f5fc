// Items_Test_Fixture: the real main scene on the headless backend with an in-memory save, plus a small
// workshop of test items (a group of hook-counting tools) built in code under the workbench.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Game_Test_Fixture.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "engine/services/Memory_Key_Value_Store.h"
#include "items/Game_Elements_Control.h"
#include "items/Store_Item.h"
#include "items/Store_Item_Group.h"

namespace neon::test {

// A tool that counts its hook calls, as the real tools react to them.
struct Hook_Counting_Item : Store_Item {
    ENG_COMPONENT(Hook_Counting_Item)
    int Unlocked_Calls = 0;
    int State_Updated_Calls = 0;
    void Item_Unlocked() override { ++Unlocked_Calls; }
    void Store_State_Updated() override { ++State_Updated_Calls; }
};
inline void Hook_Counting_Item::Describe(eng::Field_List<Hook_Counting_Item>&) {}

struct Items_Fixture : Game_Fixture {
    using S = Unlockabe_Item::e_Item_State;

    eng::Memory_Key_Value_Store* store = nullptr;

    // Loads the main scene (its controllers awake, nothing ticked) over `saved` store contents.
    void Boot(const eng::Memory_Key_Value_Store* saved = nullptr) { store = Boot_With_Store(saved); }
    void SetUp() override { Boot(); }

    Game_Elements_Control& Elements() { return *Orv::Game_Elements_Control; }
    eng::Scene_Object& Workbench() { return *Elements().Workbench_Elements; }
    eng::Scene_Object& Showroom() { return *Elements().Showroom_Elements; }

    // A group (in `state`, with a dark badge) below `branch`.
    Store_Item_Group& Make_Group(eng::Scene_Object& branch, const std::string& name, S state = S::Locked) {
        eng::Scene_Object& o = Engine().Create_Object(name, &branch);
        auto& group = o.Add_Component<Store_Item_Group>();
        group.State = state;
        eng::Scene_Object& badge = Engine().Create_Object(name + "_Badge", &o);
        badge.Set_Active(false);
        group.Notification_Icon = &badge;
        return group;
    }
    // A tool below `group`, shown exactly when it starts in use.
    Hook_Counting_Item& Make_Item(Store_Item_Group& group, const std::string& name, S state,
                                  bool toggle = true) {
        eng::Scene_Object& o = Engine().Create_Object(name, &group.Object());
        auto& item = o.Add_Component<Hook_Counting_Item>();
        item.State = state;
        item.Toggle_Item = toggle;
        o.Set_Active(state == S::In_Use);
        return item;
    }
    // The editor's item of that name in the main scene.
    Unlockabe_Item& Content_Item(const std::string& name) {
        for (Unlockabe_Item* item : Elements().Items())
            if (item->Get_Item_Name() == name)
                return *item;
        ADD_FAILURE() << "no item " << name;
        return *Elements().Items().front();
    }
};

}  // namespace neon::test
