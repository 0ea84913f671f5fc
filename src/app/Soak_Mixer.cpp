/*
 * Mixes stray input into a run by drawing one random number per frame and letting it pick at most
 * one action. Touches go to the platform as complete down and up pairs on a second finger, before
 * the caller ticks the game, so none is left held. The returned text names the action for the
 * soak's record.
 */
#include "app/Soak_Mixer.h"

#include <vector>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace neon {

namespace {
constexpr int kStray_Finger = 1;  // the bot's finger is pointer 0
}

std::string Soak_Mixer::Before_Frame(eng::Engine& engine, eng::Headless_Platform& platform) {
    const float roll = random_.Value();
    float at = 0;
    // Lays the chances end to end along 0 to 1, so a miss must still move `at` on. A roll of 0.004
    // passes tap (below 0.0033) and burst (below 0.0038) and lands in drag (below 0.0048).
    auto chance = [&](float p) {
        const bool hit = roll >= at && roll < at + p;
        at += p;
        return hit;
    };
    auto somewhere = [&] { return eng::Vec2(random_.Range(0.0f, 1080.0f), random_.Range(0.0f, 1920.0f)); };
    if (chance(kTap)) {
        const eng::Vec2 p = somewhere();
        platform.Pointer_Down(p, kStray_Finger);
        platform.Pointer_Up(p, kStray_Finger);
        return "tap";
    }
    if (chance(kBurst)) {
        // The upper bound is exclusive, as the index draw in Press_Any_Button relies on: 3 to 7
        // taps.
        const int taps = random_.Range(3, 8);
        for (int i = 0; i < taps; ++i) {
            const eng::Vec2 p = somewhere();
            platform.Pointer_Down(p, kStray_Finger);
            platform.Pointer_Up(p, kStray_Finger);
        }
        return "burst";
    }
    if (chance(kDrag)) {
        const eng::Vec2 from = somewhere();
        platform.Pointer_Down(from, kStray_Finger);
        const eng::Vec2 by(random_.Range(-400.0f, 400.0f), random_.Range(-400.0f, 400.0f));
        platform.Pointer_Drag(by, kStray_Finger);
        // Released where the drag ended, which may be off screen: from x 1000, a drag of 400 ends
        // at 1400.
        platform.Pointer_Up(from + by, kStray_Finger);
        return "drag";
    }
    if (chance(kButton)) {
        std::string what;
        if (Press_Any_Button(engine, platform, what))
            return "press " + what;
        return "";
    }
    if (chance(kBackground)) {
        // The phone put the app away: real time passes, no frame runs.
        platform.Advance_Clock(random_.Range(1.0f, 5.0f));
        return "background";
    }
    return "";
}

bool Soak_Mixer::Press_Any_Button(eng::Engine& engine, eng::Headless_Platform& platform, std::string& what) {
    std::vector<eng::Button*> shown;
    for (eng::Scene* scene : engine.Scenes().Scenes())
        for (eng::Scene_Object* root : scene->Root_Objects())
            for (eng::Button* b : root->Get_Components_In_Children<eng::Button>(false))
                if (b->Can_Click() && b->Object().Get_Component<eng::Widget>())
                    shown.push_back(b);
    // Leaves `what` untouched, and keeps the draw below from getting an empty range.
    if (shown.empty())
        return false;
    eng::Button* button = shown[static_cast<size_t>(random_.Range(0, static_cast<int>(shown.size())))];
    // A tap at its centre, as a finger would: what covers it gets the tap instead.
    const eng::Vec2 c = button->Object().Get_Component<eng::Widget>()->Screen_Rect().Center();
    platform.Pointer_Down(c, kStray_Finger);
    platform.Pointer_Up(c, kStray_Finger);
    what = button->Object().Name();
    return true;
}

}  // namespace neon
