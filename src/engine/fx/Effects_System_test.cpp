#include "engine/fx/Effects_System.h"

#include <gtest/gtest.h>

#include "engine/fx/Animator.h"
#include "engine/fx/Effects_Fixture.h"

namespace eng {
namespace {

// A late-phase system that first touches the effects in the middle of the frame loop, as game
// code reached from another system's callback may.
struct Late_Toucher : Engine::Extension_Base, Frame_System {
    explicit Late_Toucher(Engine& e) : engine(e) { engine.Add_Frame_System(*this); }
    void Advance(float) override {
        if (!touched)
            Tween_System::Of(engine).Delay(0.05f).On_Complete([this] { ++completed; });
        touched = true;
    }
    Engine& engine;
    bool touched = false;
    int completed = 0;
};

// Another late-phase system after it, so the loop still has systems to visit when the list grows.
struct Frame_Counter : Engine::Extension_Base, Frame_System {
    explicit Frame_Counter(Engine& engine) { engine.Add_Frame_System(*this); }
    void Advance(float) override { ++frames; }
    int frames = 0;
};

TEST_F(Effects_Fixture, EffectsMadeDuringTheLatePhaseJoinTheFrameLoop) {
    Late_Toucher& toucher = engine.Extension<Late_Toucher>();
    Frame_Counter& counter = engine.Extension<Frame_Counter>();
    Ticks(4);
    EXPECT_EQ(toucher.completed, 1);
    EXPECT_EQ(counter.frames, 4);
}

TEST_F(Effects_Fixture, AnimatorPlayedBeforeItWakesKeepsThatState) {
    Scene_Object& o = engine.Create_Object("Item_View");
    o.Set_Active(false);
    auto& animator = o.Add_Component<Animator>();
    Animator_State idle, show;
    idle.Name = "Idle";
    show.Name = "Item_Animation";
    animator.States = {idle, show};
    animator.Play("Item_Animation");
    o.Set_Active(true);
    Tick();
    EXPECT_EQ(animator.Current_State(), "Item_Animation");
    EXPECT_EQ(Effects().Animators(), std::vector<Animator*>{&animator});
}

}  // namespace
}  // namespace eng
