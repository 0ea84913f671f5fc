/*
 * Turns reports from play into overlay switches, gated by two flags that Awake loads from the
 * key-value store. Show stamps an overlay with the next serial_ number and a tap takes a number
 * from the same counter, so the delayed Hide_Hints_After can tell hints that were up before its
 * tap from later ones. Level_Start sets State, which a tap then reads to choose its delay.
 */
#include "core/Tutorial_Control.h"

#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"
#include "engine/scene/Scene_Object.h"

namespace neon {

void Tutorial_Control::Describe(eng::Field_List<Tutorial_Control>& f) {
    f("Tutorial_01", &Tutorial_Control::Tutorial_01)("Tutorial_02", &Tutorial_Control::Tutorial_02)(
        "Tutorial_03_Circle", &Tutorial_Control::Tutorial_03_Circle)(
        "Tutorial_Screen_Blocker", &Tutorial_Control::Tutorial_Screen_Blocker)(
        "Tutorial_01_Paint", &Tutorial_Control::Tutorial_01_Paint)(
        "Tutorial_XX_Frame", &Tutorial_Control::Tutorial_XX_Frame)("Tutorial_XX_Plugin",
                                                                   &Tutorial_Control::Tutorial_XX_Plugin)(
        "Tutorial_Plugins_Screen_Blocker", &Tutorial_Control::Tutorial_Plugins_Screen_Blocker)(
        "Tutorial_Store_Menu", &Tutorial_Control::Tutorial_Store_Menu)("State", &Tutorial_Control::State)(
        "Tutorial_Complete", &Tutorial_Control::Tutorial_Complete)(
        "Store_Menu_Tutorial_Complete", &Tutorial_Control::Store_Menu_Tutorial_Complete)(
        "Store_Menu_Count", &Tutorial_Control::Store_Menu_Count);
    f.Operation("Store_Menu", &Tutorial_Control::Store_Menu);
    f.Operation("Hide_Tutorial_Store_Menu", &Tutorial_Control::Hide_Tutorial_Store_Menu);
}
ENG_REGISTER_COMPONENT(Tutorial_Control);

void Tutorial_Control::Awake() {
    const eng::Key_Value_Store& store = Get_Engine().Store();
    // A key that is absent reads as 0, so a fresh save leaves the tutorial running.
    if (store.Get_Int(kTutorial_Complete_Key, 0) == 1) {
        State = e_State::Complete;
        Tutorial_Complete = true;
    }
    if (store.Get_Int(kStore_Menu_Tutorial_Complete_Key, 0) == 1)
        Store_Menu_Tutorial_Complete = true;
}

void Tutorial_Control::Show(const eng::Ref<eng::Scene_Object>& overlay) {
    if (eng::Scene_Object* o = overlay.Get()) {
        o->Set_Active(true);
        // Showing an overlay again renews its number, which protects it from the hides of earlier
        // taps that are still waiting.
        shown_at_[o] = ++serial_;
    }
}

void Tutorial_Control::Hide(const eng::Ref<eng::Scene_Object>& overlay) {
    if (eng::Scene_Object* o = overlay.Get())
        o->Set_Active(false);
}

void Tutorial_Control::Level_Start() {
    if (Tutorial_Complete)
        return;
    const int list = Orv::Game_Control->Current_Level_List_Index;
    const int level = Orv::Game_Control->Current_Level_Index;
    // Lists outside 1 to 3 have no hints, and State keeps its value.
    if (list < 1 || list > 3)
        return;
    const eng::Ref<eng::Scene_Object>* hint = nullptr;
    if (level == 0) {
        hint = &Tutorial_01;
        State = e_State::Tutorial_Corner;
    } else if (level == 1 && list == 2) {
        hint = &Tutorial_02;
        State = e_State::Tutorial_Round;
    } else if (level == 2 && list != 2) {
        hint = &Tutorial_03_Circle;
        State = e_State::Tutorial_Round;
    }
    // Without a hint State is left as it was: after list 2 level 1 it is still Tutorial_Round at
    // level 2, so taps there wait 3.5 s too.
    if (!hint)
        return;
    Show(*hint);
    Show(Tutorial_Screen_Blocker);
}

void Tutorial_Control::Tapped_On_Start_Screen() {
    Hide(Tutorial_Screen_Blocker);
    const float delay = State == e_State::Tutorial_Round ? kRound_Hide_Delay : 0.0f;
    // The tap's number is fixed here, before the wait. With a hint shown as 1 and the blocker as
    // 2, the tap is 3 and hides the hint; a stage hint shown next is 4 and stays until a later
    // tap. Even a delay of 0 goes through the routine, so the hint is still up when this call
    // returns.
    Start_Routine(Hide_Hints_After(delay, ++serial_));
}

eng::Routine Tutorial_Control::Hide_Hints_After(float seconds, uint64_t tap) {
    co_await eng::Wait_Seconds{seconds};
    // Not put off by later taps: a player busy bending taps far more often than every 3.5 s, and
    // the hint would then stay up for the whole level and over the screens after it.
    for (const auto* hint :
         {&Tutorial_01, &Tutorial_02, &Tutorial_03_Circle, &Tutorial_XX_Frame, &Tutorial_XX_Plugin}) {
        eng::Scene_Object* o = hint->Get();
        // The number is looked up after the wait, so a hint shown again meanwhile is spared. A
        // hint that never went through Show gets 0 here, below any tap's number, and is hidden as
        // well.
        if (o && shown_at_[o] < tap)
            o->Set_Active(false);
    }
}

void Tutorial_Control::Paint_Mode() {
    if (!Tutorial_Complete)
        Show(Tutorial_01_Paint);
}

void Tutorial_Control::Painter_Selected() {
    if (!Tutorial_Complete)
        Hide(Tutorial_01_Paint);
}

void Tutorial_Control::Frame_Mode() {
    if (!Tutorial_Complete)
        Show(Tutorial_XX_Frame);
}

void Tutorial_Control::Plugin_Mode() {
    if (Tutorial_Complete)
        return;
    Show(Tutorial_XX_Plugin);
    Show(Tutorial_Plugins_Screen_Blocker);
}

void Tutorial_Control::Plugin_Selected() {
    // Only the blocker goes here. The Tutorial_XX_Plugin hint is left to a tap's delayed hide,
    // which does not depend on Tutorial_Complete.
    Hide(Tutorial_Plugins_Screen_Blocker);
    Complete_Tutorial();
}

void Tutorial_Control::Complete_Tutorial() {
    // Set before the write, so the hints stop for this run even if storing fails. State is not
    // touched; it becomes Complete when Awake next reads the stored 1.
    Tutorial_Complete = true;
    if (!Get_Engine().Store().Set_Int(kTutorial_Complete_Key, 1))
        Get_Engine().Log().Error(Object().Name() + ": Complete_Tutorial(): the flag could not be stored");
}

void Tutorial_Control::Store_Menu() {
    if (Store_Menu_Tutorial_Complete)
        return;
    if (Store_Menu_Count >= 1) {
        Show(Tutorial_Store_Menu);
    } else {
        Store_Menu_Tutorial_Complete = true;
        if (!Get_Engine().Store().Set_Int(kStore_Menu_Tutorial_Complete_Key, 1))
            Get_Engine().Log().Error(Object().Name() + ": Store_Menu(): the flag could not be stored");
    }
    // Counts down on the opening that ends the hint too: 3, 2 and 1 show it, 0 sets the flag and
    // leaves -1. After that the early return keeps the count still.
    --Store_Menu_Count;
}

void Tutorial_Control::Hide_Tutorial_Store_Menu() { Hide(Tutorial_Store_Menu); }

void Tutorial_Control::Store_Flags() {
    eng::Key_Value_Store& store = Get_Engine().Store();
    // A flag that is not set counts as stored without a write, so no 0 is ever written over a
    // saved value.
    const bool stored =
        (!Tutorial_Complete || store.Set_Int(kTutorial_Complete_Key, 1)) &&
        (!Store_Menu_Tutorial_Complete || store.Set_Int(kStore_Menu_Tutorial_Complete_Key, 1));
    if (!stored)
        Get_Engine().Log().Error(Object().Name() + ": Store_Flags(): the flags could not be stored");
}

}  // namespace neon
