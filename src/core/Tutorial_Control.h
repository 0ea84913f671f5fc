// Tutorial_Control: shows and hides the hint overlays of the first levels and of the store menu.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace neon {

// Knows nothing of play: the flow, the crafting stages and the upgrade screen report what just
// happened and the prepared overlay objects are switched on or off. The overlays sit under a
// canvas group that lets touches through, so a hint never keeps a press from the game.
class Tutorial_Control : public eng::Component {
    ENG_COMPONENT(Tutorial_Control)
public:
    static constexpr const char* kTutorial_Complete_Key = "Tutorial_Complete";
    static constexpr const char* kStore_Menu_Tutorial_Complete_Key = "Store_Menu_Tutorial_Complete";
    static constexpr float kRound_Hide_Delay = 3.5f;  // seconds a round hint stays up after a tap

    // Only Tutorial_Corner, Tutorial_Round and Complete are ever set; Tutorial_Round delays the
    // hiding of the level hints after a tap.
    enum class e_State : int32_t {
        Tutorial_Corner = 0,
        Tutorial_Round = 1,
        Frame = 2,
        Plugin = 3,
        Complete = 4
    };

    // The overlays, each shown or hidden as a whole.
    eng::Ref<eng::Scene_Object> Tutorial_01, Tutorial_02, Tutorial_03_Circle, Tutorial_Screen_Blocker;
    eng::Ref<eng::Scene_Object> Tutorial_01_Paint, Tutorial_XX_Frame, Tutorial_XX_Plugin,
        Tutorial_Plugins_Screen_Blocker;
    eng::Ref<eng::Scene_Object> Tutorial_Store_Menu;

    e_State State = e_State::Tutorial_Corner;
    bool Tutorial_Complete = false;
    bool Store_Menu_Tutorial_Complete = false;
    int Store_Menu_Count = 3;  // store-menu hints still to show in this run

    // Reads the two saved flags.
    void Awake() override;

    // A level begins to be played: its hint shows, by level list and level index.
    void Level_Start();
    // A pointer went down during play: the screen blocker goes, the level and stage hints follow
    // (3.5 s later in the round state, else on a later frame). Each tap's hide comes, whatever
    // taps follow it, and spares only the hints shown after that tap.
    void Tapped_On_Start_Screen();
    // Stage hints, only while the tutorial is not complete.
    void Paint_Mode();
    void Painter_Selected();
    void Frame_Mode();
    void Plugin_Mode();
    // A plug was picked up: the main tutorial is complete, for good.
    void Plugin_Selected();
    // Marks the main tutorial complete and stores it.
    void Complete_Tutorial();
    // The store menu opened: its hint shows at the first three openings of a run; the fourth
    // ends the store-menu hint for good.
    void Store_Menu();
    void Hide_Tutorial_Store_Menu();
    // Stores again each flag that is set: the save was started afresh after the flags were read,
    // and a finished tutorial must stay finished after the next restart.
    void Store_Flags();

private:
    void Show(const eng::Ref<eng::Scene_Object>& overlay);
    void Hide(const eng::Ref<eng::Scene_Object>& overlay);
    eng::Routine Hide_Hints_After(float seconds, uint64_t tap);

    // Taps and shown hints are numbered in one sequence: a pending hide acts only on hints shown
    // before its tap.
    uint64_t serial_ = 0;
    std::unordered_map<const eng::Scene_Object*, uint64_t> shown_at_;
};

}  // namespace neon
