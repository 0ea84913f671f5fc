#include "engine/routine/Routine_Scheduler.h"

#include <gtest/gtest.h>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Field_Traits.h"

namespace eng {
namespace {

struct Operation_Waiter : Component {
    ENG_COMPONENT(Operation_Waiter)
    bool Resumed = false;
    // Written the way game code writes it: the awaiter built in place around a local copy.
    Routine Wait(std::shared_ptr<const Async_Operation> op) {
        co_await Wait_For{op};
        Resumed = true;
    }
};
void Operation_Waiter::Describe(Field_List<Operation_Waiter>&) {}
ENG_REGISTER_COMPONENT(Operation_Waiter);

TEST(Routine_Scheduler, WaitForResumesOnceDoneAndReleasesTheOperationExactlyOnce) {
    Headless_Platform platform;
    Engine engine(platform);
    auto& waiter = engine.Create_Object("w").Add_Component<Operation_Waiter>();
    auto op = std::make_shared<Async_Operation>();
    waiter.Start_Routine(waiter.Wait(op));
    engine.Tick(1.0f / 60);
    EXPECT_FALSE(waiter.Resumed);

    op->Done = true;
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(waiter.Resumed);
    // Once the finished routine's frame is gone only this test holds the operation: the frame's
    // copy, the awaiter and the scheduler each let go exactly once.
    engine.Destroy_Now(waiter);
    EXPECT_EQ(op.use_count(), 1);
}

}  // namespace
}  // namespace eng
