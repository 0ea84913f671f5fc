// The customer queue on the real main scene: the first fill, a sale with its step forward, the
// templates taken in turn, the position checks, and a queue without templates or figures.
#include "auction/Customer_Control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "auction/Auction_Test_Fixture.h"
#include "auction/Customer_Animation_Control.h"
#include "auction/Customer_Root.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "engine/fx/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Object.h"
#include "items/Game_Elements_Control.h"
#include "ui/Audio_Control.h"

namespace neon {
namespace {

struct Queue : test::Main_Scene_Fixture {
    Customer_Control* queue = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot());
        Seconds(1.5f);  // the remote settings (customers off) have arrived; the tests switch them on
        queue = Orv::Game_Elements_Control->Customer_Control.Get();
        ASSERT_NE(queue, nullptr);
        ASSERT_GE(queue->Customer_Prefabs.size(), 3u);
    }
    std::vector<Customer_Root*> Figures() { return queue->Live_Customers(); }
    // Index of the template a figure was copied from (copies keep the template's name).
    int Template_Of(const Customer_Root& c) {
        for (size_t i = 0; i < queue->Customer_Prefabs.size(); ++i)
            if (queue->Customer_Prefabs[i]->Name() == c.Object().Name())
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Queue, TheFirstFillStandsThreeFiguresOnTheirPlacesFrontCentred) {
    Orv::Game_Control->Set_Show_Customers(1);
    const auto figures = Figures();
    ASSERT_EQ(figures.size(), 3u);
    for (size_t i = 0; i < figures.size(); ++i) {
        const eng::Vec3 p = figures[i]->Object().Local_Position();
        EXPECT_FLOAT_EQ(p.z, 1.5f * static_cast<float>(i));
        EXPECT_LE(std::fabs(p.x), queue->Spread_X);
        EXPECT_EQ(figures[i]->Target_Position, p);
        EXPECT_FALSE(figures[i]->Marked_To_Remove);
    }
    EXPECT_EQ(figures[0]->Object().Local_Position().x, 0.0f);
    // Templates in turn from the random start, the next sale taking the one after.
    const int n = static_cast<int>(queue->Customer_Prefabs.size());
    const int first = Template_Of(*figures[0]);
    EXPECT_EQ(Template_Of(*figures[1]), (first + 1) % n);
    EXPECT_EQ(Template_Of(*figures[2]), (first + 2) % n);
    queue->Happy_Customer();
    EXPECT_EQ(Template_Of(*Figures().back()), (first + 3) % n);
    // Filled once: a later Prepare adds nobody.
    queue->Prepare();
    EXPECT_EQ(Figures().size(), 4u);
}

TEST_F(Queue, ASaleServesTheFrontAndTheOthersStepForwardAfterThreeQuartersOfASecond) {
    Orv::Game_Control->Set_Show_Customers(1);
    Frames(1);
    const auto before = Figures();
    const size_t cheers =
        std::count(Orv::Audio_Control->Played().begin(), Orv::Audio_Control->Played().end(), "Cheer");
    queue->Happy_Customer();
    EXPECT_TRUE(before[0]->Marked_To_Remove);
    EXPECT_EQ(before[0]->Customer_Animator->Current_State(), "Happy_Customer");
    EXPECT_EQ(std::count(Orv::Audio_Control->Played().begin(), Orv::Audio_Control->Played().end(), "Cheer"),
              static_cast<std::ptrdiff_t>(cheers + 1));
    auto after = Figures();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_FLOAT_EQ(after[3]->Object().Local_Position().z, 4.5f);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(after[1]->Object().Local_Position().z, 1.5f);  // not yet
    Seconds(0.1f);
    EXPECT_EQ(after[1]->Customer_Animator->Current_State(), "Walk");
    Seconds(0.6f);  // the half-second walk is over
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(after[k]->Object().Local_Position().z, 1.5f * static_cast<float>(k - 1), 1e-4f) << k;
        EXPECT_EQ(after[k]->Customer_Animator->Current_State(), "Wait") << k;
    }
    EXPECT_EQ(after[1]->Object().Local_Position().x, 0.0f);         // the new front customer stands centred
    EXPECT_FLOAT_EQ(before[0]->Object().Local_Position().z, 0.0f);  // the served one did not walk
    // The served figure leaves and its own animation removes it; the next Prepare forgets it.
    Seconds(3.0f);
    EXPECT_EQ(Figures().size(), 3u);
    queue->Prepare();
    EXPECT_EQ(queue->Customers.size(), 3u);
}

TEST_F(Queue, TwoQuickSalesServeTwoDifferentFigures) {
    Orv::Game_Control->Set_Show_Customers(1);
    const auto before = Figures();
    queue->Happy_Customer();
    queue->Happy_Customer();
    EXPECT_TRUE(before[0]->Marked_To_Remove);
    EXPECT_TRUE(before[1]->Marked_To_Remove);
    EXPECT_FALSE(before[2]->Marked_To_Remove);
    EXPECT_EQ(Figures().size(), 5u);
}

TEST_F(Queue, ShowingPutsFiguresPushedOffTheirPlacesBack) {
    Orv::Game_Control->Set_Show_Customers(1);
    auto figures = Figures();
    const eng::Vec3 place1 = figures[1]->Target_Position, place2 = figures[2]->Target_Position;
    figures[1]->Object().Set_Local_Position(place1 + eng::Vec3(0.2f, 0.0f, 0.0f));
    figures[2]->Object().Set_Local_Position(place2 + eng::Vec3(0.0f, 0.0f, 0.05f));
    queue->Show_Customers();
    EXPECT_EQ(figures[1]->Object().Local_Position(), place1);
    EXPECT_EQ(figures[2]->Object().Local_Position(), place2 + eng::Vec3(0.0f, 0.0f, 0.05f));
}

TEST_F(Queue, HidingRemovesServedFiguresAndAHiddenQueueServesNobody) {
    Orv::Game_Control->Set_Show_Customers(1);
    queue->Happy_Customer();
    Orv::Game_Control->Set_Show_Customers(0);
    EXPECT_FALSE(queue->Object().Active_Self());
    Frames(1);  // removed at the end of the frame
    EXPECT_EQ(Figures().size(), 3u);
    const auto waiting = Figures();
    queue->Happy_Customer();
    EXPECT_EQ(Figures().size(), 3u);
    for (Customer_Root* c : waiting) EXPECT_FALSE(c->Marked_To_Remove);
}

TEST_F(Queue, WithoutTemplatesTheQueueLogsAndStaysEmpty) {
    queue->Customer_Prefabs.clear();
    Orv::Game_Control->Set_Show_Customers(1);
    EXPECT_TRUE(app->Get_Engine().Log().Contains(
        "Customers: Prepare(): no customer templates; the queue stays empty"));
    EXPECT_TRUE(Figures().empty());
    queue->Happy_Customer();  // nobody to serve, nobody to add
    Seconds(1.0f);
    EXPECT_TRUE(Figures().empty());
}

TEST_F(Queue, AnEmptiedQueueTakesANewcomerStraightToTheFront) {
    Orv::Game_Control->Set_Show_Customers(1);
    for (Customer_Root* c : Figures()) app->Get_Engine().Destroy(c->Object());
    Frames(1);
    queue->Happy_Customer();
    Seconds(1.5f);
    const auto figures = Figures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_NEAR(figures[0]->Object().Local_Position().z, 0.0f, 1e-4f);
    EXPECT_EQ(figures[0]->Object().Local_Position().x, 0.0f);
}

TEST_F(Queue, TheCharacterModelWaitsFarBelowUntilItsFiguresFirstFrame) {
    Orv::Game_Control->Set_Show_Customers(1);
    Customer_Root* front = Figures().front();
    auto* glue = front->Object().Get_Component_In_Children<Customer_Animation_Control>();
    ASSERT_NE(glue, nullptr);
    eng::Scene_Object& model = glue->Customer->Object();
    EXPECT_FLOAT_EQ(model.Position().y, -5000.0f);
    Frames(1);
    EXPECT_LT(glm::length(model.Position() - glue->Object().Position()), 1e-4f);
}

}  // namespace
}  // namespace neon
