/*
 * Runs the shop: it turns the camera between showroom and workbench, shows the plus spots of
 * groups in use, and fills a strip with item buttons when a group's menu opens. Show_Store_Menu
 * creates those buttons and Hide_Store_Menu destroys them, so each opening needs its closing
 * before the next one. View_Mode remembers the side to return to when a menu closes. The controls
 * reached through Orv are mostly used without a null check and must be set up before the screen
 * opens.
 */
#include "items/Upgrade_Screen_Control.h"

#include "auction/Customer_Control.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "core/Tutorial_Control.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroll_View.h"
#include "engine/ui/Text_Label.h"
#include "engine/ui/Widget.h"
#include "items/Game_Elements_Control.h"
#include "items/Store_Item.h"
#include "items/Store_Item_Button.h"
#include "items/Store_Item_Group.h"
#include "items/Upgrade_Button.h"
#include "ui/Audio_Control.h"
#include "ui/Camera_Control.h"
#include "ui/Home_Screen_Control.h"
#include "ui/UI_Control.h"

namespace neon {

void Upgrade_Screen_Control::Describe(eng::Field_List<Upgrade_Screen_Control>& f) {
    f("Active_Item_Group", &Upgrade_Screen_Control::Active_Item_Group)(
        "Screen_Buttons", &Upgrade_Screen_Control::Screen_Buttons)(
        "Item_Button_Prefab", &Upgrade_Screen_Control::Item_Button_Prefab)(
        "Store_Menu", &Upgrade_Screen_Control::Store_Menu)("Group_Title",
                                                           &Upgrade_Screen_Control::Group_Title)(
        "Scroll_Rect", &Upgrade_Screen_Control::Scroll_Rect)("Store_Menu_Content",
                                                             &Upgrade_Screen_Control::Store_Menu_Content)(
        "View_Mode", &Upgrade_Screen_Control::View_Mode)("Tools_Notification_Icon",
                                                         &Upgrade_Screen_Control::Tools_Notification_Icon)(
        "Showroom_Notification_Icon", &Upgrade_Screen_Control::Showroom_Notification_Icon)(
        "Tools_Notification_Count", &Upgrade_Screen_Control::Tools_Notification_Count)(
        "Showroom_Notification_Count", &Upgrade_Screen_Control::Showroom_Notification_Count)(
        "Item_Icons", &Upgrade_Screen_Control::Item_Icons);
    f.Operation("Show_Upgrade_Screen", &Upgrade_Screen_Control::Show_Upgrade_Screen);
    f.Operation("Hide_Store_Menu", &Upgrade_Screen_Control::Hide_Store_Menu);
    f.Operation("Turn_To_Workbench_Button_Clicked",
                &Upgrade_Screen_Control::Turn_To_Workbench_Button_Clicked);
    f.Operation("Turn_To_Showroom_Button_Clicked", &Upgrade_Screen_Control::Turn_To_Showroom_Button_Clicked);
    f.Operation("Done_Button_Clicked", &Upgrade_Screen_Control::Done_Button_Clicked);
}
ENG_REGISTER_COMPONENT(Upgrade_Screen_Control);

namespace {
constexpr float kButton_Spacing = 24.0f;  // screen pixels between two item buttons

// An unset reference is skipped, so a part of the screen that is not assigned does not stop the
// rest from switching.
void Set_Shown(const eng::Ref<eng::Scene_Object>& object, bool shown) {
    if (eng::Scene_Object* o = object.Get())
        o->Set_Active(shown);
}
// Does nothing while Show_Customers is off, so closing the shop cannot bring back a queue that is
// turned off.
void Customers_Shown(bool shown) {
    if (!Orv::Game_Control->Show_Customers)
        return;
    if (Customer_Control* customers = Orv::Game_Elements_Control->Customer_Control.Get()) {
        if (shown)
            customers->Show_Customers();
        else
            customers->Hide_Customers();
    }
}
// The crafting stages hide the tool kinds they do not use; the shop shows the whole workbench, so
// every tool group and its plus spot can be seen and touched.
void Show_Tool_Groups() {
    Game_Control& game = *Orv::Game_Control;
    for (const eng::Ref<eng::Scene_Object>* root :
         {&game.Heaters_Root, &game.Painters_Root, &game.Plugins_Root})
        Set_Shown(*root, true);
}
}  // namespace

void Upgrade_Screen_Control::Show_Upgrade_Screen() {
    Object().Set_Active(true);
    Orv::Camera_Control->Set_Upgrade_SR_Camera();
    Orv::Game_Elements_Control->Show_Upgrade_View();
    Show_Tool_Groups();
    // Has to agree with the camera chosen above, because Hide_Store_Menu picks its camera from
    // this flag.
    View_Mode = true;
    Set_Shown(Screen_Buttons, true);
    Show_Plus_Buttons();
    Customers_Shown(false);
}

void Upgrade_Screen_Control::Hide_Upgrade_Screen() {
    Object().Set_Active(false);
    // The plus buttons are found under Game_Elements_Control, not under this object, so they are
    // switched off separately.
    Hide_Plus_Buttons();
    Customers_Shown(true);
}

void Upgrade_Screen_Control::Show_Plus_Buttons() {
    // The true argument includes inactive objects; without it the buttons that Hide_Plus_Buttons
    // switched off would not be found again.
    for (Upgrade_Button* button :
         Orv::Game_Elements_Control->Object().Get_Components_In_Children<Upgrade_Button>(true)) {
        eng::Scene_Object* parent = button->Object().Parent();
        Store_Item_Group* group = parent ? parent->Get_Component<Store_Item_Group>() : nullptr;
        // Nothing is switched off here: a group that is no longer in use loses its button through
        // Hide_Plus_Buttons.
        if (group && group->State == Unlockabe_Item::e_Item_State::In_Use)
            button->Object().Set_Active(true);
    }
}

void Upgrade_Screen_Control::Hide_Plus_Buttons() {
    for (Upgrade_Button* button :
         Orv::Game_Elements_Control->Object().Get_Components_In_Children<Upgrade_Button>(true))
        button->Object().Set_Active(false);
}

void Upgrade_Screen_Control::Show_Store_Menu(Store_Item_Group& group) {
    // A menu can open without Show_Upgrade_Screen having run, so the screen, the upgrade view and
    // the tool groups are set up here as well.
    Object().Set_Active(true);
    Orv::Game_Elements_Control->Show_Upgrade_View();
    Show_Tool_Groups();
    View_Mode = true;
    Active_Item_Group = &group;
    if (eng::Text_Label* title = Group_Title.Get())
        title->Text = group.Group_Title;
    Set_Shown(Screen_Buttons, false);
    Orv::Tutorial_Control->Store_Menu();
    Hide_Plus_Buttons();
    Orv::Camera_Control->Set_Upgrade_Item_Camera(group);
    eng::Scene_Object* content = Store_Menu_Content.Get();
    eng::Scene_Object* prefab = Item_Button_Prefab.Get();
    if (content && prefab) {
        // The buttons stand side by side from the strip's left end; the strip grows to hold them
        // so the scroll view can reach the last one.
        const eng::Widget* shape = prefab->Get_Component<eng::Widget>();
        // The distance from one button's left edge to the next. A template 200 wide gives a step
        // of 224, so the third button, index 2, moves right by 448. A template without a Widget
        // gives 0.
        const float step = shape ? shape->Offset_Max.x - shape->Offset_Min.x + kButton_Spacing : 0.0f;
        int index = 0;
        for (Store_Item* item : group.Get_Store_Items()) {
            eng::Scene_Object& copy = Get_Engine().Instantiate(*prefab, content);
            if (eng::Widget* w = copy.Get_Component<eng::Widget>()) {
                // Both edges move by the same amount, so the width is kept, and the button at
                // index 0 stays at the template's own place.
                w->Offset_Min.x += step * static_cast<float>(index);
                w->Offset_Max.x += step * static_cast<float>(index);
            }
            // Update_Buttons visits active buttons only, so the copy is switched on whatever the
            // template's own state is.
            copy.Set_Active(true);
            if (Store_Item_Button* button = copy.Get_Component<Store_Item_Button>())
                button->Set_Linked_Store_Item(*item);
            ++index;
        }
        // Three buttons with a step of 224 make the strip 3 * 224 + 24 = 696 wide; an empty group
        // leaves 24. The right edge is worked out from the left one, so reopening does not add to
        // an earlier width.
        if (eng::Widget* strip = content->Get_Component<eng::Widget>(); strip && shape)
            strip->Offset_Max.x = strip->Offset_Min.x + step * static_cast<float>(index) + kButton_Spacing;
    } else {
        Get_Engine().Log().Warning(Object().Name() + ": Show_Store_Menu(): no item button template or strip");
    }
    // The scroll view keeps its position from the previous menu, so it is put back to the left end
    // once the strip has its new length.
    if (eng::Scroll_View* scroll = Scroll_Rect.Get())
        scroll->Set_Scroll_Position(0.0f);
    Set_Shown(Store_Menu, true);
    Orv::Audio_Control->Play_Menu_Click();
}

void Upgrade_Screen_Control::Hide_Store_Menu() {
    Active_Item_Group = nullptr;
    Set_Shown(Screen_Buttons, true);
    Show_Plus_Buttons();
    // Opening the menu set View_Mode to true, so this returns to the showroom unless the shop was
    // turned to the workbench in the meantime.
    if (View_Mode)
        Orv::Camera_Control->Set_Upgrade_SR_Camera();
    else
        Orv::Camera_Control->Set_Upgrade_WB_Camera();
    Set_Shown(Store_Menu, false);
    Orv::Tutorial_Control->Hide_Tutorial_Store_Menu();
    // Only direct children with a Store_Item_Button are removed. The template carries one too, so
    // it must not be a direct child of the strip. The loop walks the child list while calling
    // Destroy, so it relies on the removal happening later, not during the call.
    if (eng::Scene_Object* content = Store_Menu_Content.Get())
        for (const auto& child : content->Children())
            if (child->Get_Component<Store_Item_Button>())
                Get_Engine().Destroy(*child);
    // Item states changed while the menu was open reach the saved data here.
    Orv::Game_Control->Save_Game_Data();
    Orv::Audio_Control->Play_Menu_Click();
}

// Only the camera and the flag change: plus spots of both sides are switched on together, and the
// view decides which are seen.
void Upgrade_Screen_Control::Turn_To_Workbench_Button_Clicked() {
    Orv::Camera_Control->Set_Upgrade_WB_Camera();
    View_Mode = false;
    Orv::Audio_Control->Play_Menu_Click();
}

void Upgrade_Screen_Control::Turn_To_Showroom_Button_Clicked() {
    Orv::Camera_Control->Set_Upgrade_SR_Camera();
    View_Mode = true;
    Orv::Audio_Control->Play_Menu_Click();
}

void Upgrade_Screen_Control::Click_Item(Store_Item& item) {
    item.Click_Item();
    // One press can change several items: buying a lamp puts it in use and turns the lamp used
    // before into an owned one, so all faces are refreshed.
    Update_Buttons();
}

void Upgrade_Screen_Control::Update_Buttons() {
    eng::Scene_Object* content = Store_Menu_Content.Get();
    if (!content)
        return;
    for (Store_Item_Button* button : content->Get_Components_In_Children<Store_Item_Button>(false))
        button->Update_Button();
}

void Upgrade_Screen_Control::Done_Button_Clicked() {
    // Closing the shop first hides the plus spots and brings the customers back before the home
    // screen opens.
    Hide_Upgrade_Screen();
    Orv::UI_Control->Home_Screen_Control->Show_Home_Screen(true, false);
}

// Callers must pair each call with one hide. After two shows, the first hide leaves the count at 1
// and the icon lit; the second brings it to 0 and turns the icon off.
void Upgrade_Screen_Control::Show_Tools_Notification_Icon() {
    ++Tools_Notification_Count;
    Set_Shown(Tools_Notification_Icon, true);
}

void Upgrade_Screen_Control::Hide_Tools_Notification_Icon() {
    // A surplus hide stops at 0, so the next show still counts from 1.
    if (Tools_Notification_Count > 0)
        --Tools_Notification_Count;
    if (Tools_Notification_Count == 0)
        Set_Shown(Tools_Notification_Icon, false);
}

// Counted apart from the tools badge, so clearing one side leaves the other side's icon lit.
void Upgrade_Screen_Control::Show_Showroom_Notification_Icon() {
    ++Showroom_Notification_Count;
    Set_Shown(Showroom_Notification_Icon, true);
}

void Upgrade_Screen_Control::Hide_Showroom_Notification_Icon() {
    if (Showroom_Notification_Count > 0)
        --Showroom_Notification_Count;
    if (Showroom_Notification_Count == 0)
        Set_Shown(Showroom_Notification_Icon, false);
}

eng::Picture* Upgrade_Screen_Control::Find_Item_Icon(const Unlockabe_Item& item) const {
    // Fetched once before the loop, since Get_Item_Name logs a warning for an invalid name on each
    // call. The match is exact and case-sensitive: an item named after its object "Desk_Lamp_Geo"
    // needs an icon object named "Desk_Lamp".
    const std::string name = item.Get_Item_Name();
    for (const eng::Ref<eng::Picture>& ref : Item_Icons)
        if (eng::Picture* icon = ref.Get(); icon && icon->Object().Name() == name)
            return icon;
    return nullptr;
}

}  // namespace neon
