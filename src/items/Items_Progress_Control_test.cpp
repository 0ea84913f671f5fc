// The home screen's strip of upcoming items: which items, their titles, icons, levels and bars.
#include "items/Items_Progress_Control.h"

#include "engine/ui/Picture.h"
#include "engine/ui/Text_Label.h"
#include "items/Achievement_Control.h"
#include "items/Item_Progress_Element.h"
#include "items/Items_Test_Fixture.h"
#include "ui/Home_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon::test {
namespace {

using Items_Progress = Items_Fixture;

TEST_F(Items_Progress, TheBarRunsFromATenthToNineTenthsAsTheLevelNears) {
    EXPECT_FLOAT_EQ(Items_Progress_Control::Ratio(4, 9), 0.5f);
    EXPECT_FLOAT_EQ(Items_Progress_Control::Ratio(9, 9), 0.9f);
    EXPECT_FLOAT_EQ(Items_Progress_Control::Ratio(12, 9), 0.9f);
    EXPECT_NEAR(Items_Progress_Control::Ratio(0, 1000), 0.1f, 0.001f);
}

TEST_F(Items_Progress, TheStripShowsTheNextItemsOfTheActiveListEachTimeTheHomeScreenOpens) {
    Orv::Achievement_Control->Set_Achievement_List(3);
    Orv::Game_Control->Current_Level_Index = 1;
    Home_Screen_Control& home = *Orv::UI_Control->Home_Screen_Control;
    auto& strip = *home.Object().Get_Components_In_Children<Items_Progress_Control>(true).front();
    home.Object().Set_Active(true);
    Frames(1);
    auto elements = strip.Object().Get_Components_In_Children<Item_Progress_Element>(false);
    ASSERT_EQ(elements.size(), 4u);
    // Green painter (level 1), the plants group and the cactus (2), the blink plug (3).
    EXPECT_EQ(elements[0]->Item_Title->Text, "PAINTERS");
    EXPECT_EQ(elements[0]->Unlock_Level->Text, "Level 2");
    EXPECT_EQ(elements[0]->Item_Icon->Sprite, "icon_green_painter");
    EXPECT_EQ(elements[0]->Item_Icon_Back->Sprite, "icon_green_painter");
    EXPECT_FLOAT_EQ(elements[0]->Org_Ratio, 0.9f);
    EXPECT_EQ(elements[1]->Item_Title->Text, "New Item");  // a group has no group of its own
    EXPECT_EQ(elements[2]->Item_Title->Text, "PLANTS");
    EXPECT_EQ(elements[3]->Unlock_Level->Text, "Level 4");
    EXPECT_FLOAT_EQ(elements[3]->Org_Ratio, 0.1f + 0.8f * 0.5f);
    // The bar fills at 0.6 a second up to its share.
    EXPECT_LT(elements[3]->Item_Icon->Fill_Amount, 0.05f);
    Frames(30);
    EXPECT_NEAR(elements[3]->Item_Icon->Fill_Amount, 0.3f, 0.011f);
    Frames(30);
    EXPECT_NEAR(elements[3]->Item_Icon->Fill_Amount, 0.5f, 0.011f);

    // Shown again later, after a level: the strip is rebuilt from the new level.
    home.Object().Set_Active(false);
    Frames(1);
    Orv::Game_Control->Current_Level_Index = 3;
    home.Object().Set_Active(true);
    Frames(2);
    elements = strip.Object().Get_Components_In_Children<Item_Progress_Element>(false);
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0]->Unlock_Level->Text, "Level 4");
}

}  // namespace
}  // namespace neon::test
