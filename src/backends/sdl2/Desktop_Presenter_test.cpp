#include "backends/sdl2/Desktop_Presenter.h"

#include "backends/sdl2/Desktop_Test_Fixture.h"
#include "engine/fx/Audio_System.h"
#include "engine/fx/Haptics.h"

namespace eng::testing {
namespace {

using Desktop_Presenter_Test = Desktop_Test;

TEST_F(Desktop_Presenter_Test, Wires_Sound_And_Haptics_In_And_Takes_Them_Out_Again) {
    Engine& e = Get_Engine();
    Haptics& haptics = Haptics::Of(e);
    EXPECT_EQ(haptics.Sink(), &presenter->Rumble());
    // Without a controller a request is only recorded, and nothing breaks.
    haptics.Play(Haptic_Type::Failure);
    presenter->Frame(1.0f / 60.0f);
    EXPECT_EQ(haptics.Count(Haptic_Type::Failure), 1u);
    EXPECT_FALSE(presenter->Rumble().Has_Controller());
    EXPECT_EQ(presenter->Stats().Frames, 1);

    // The engine outlives the presenter here: nothing may point at the presenter afterwards.
    presenter.reset();
    EXPECT_EQ(haptics.Sink(), nullptr);
    haptics.Play(Haptic_Type::Success);
    e.Tick(1.0f / 60.0f);  // no renderer any more: the frame runs without drawing
    EXPECT_EQ(haptics.Count(), 2u);
}

}  // namespace
}  // namespace eng::testing
