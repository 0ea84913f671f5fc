/*
 * Drives a level bot through a small state machine, one phase action per call, and hands its
 * pointer events on as window touches. A phase change takes effect on the next call, so the bot is
 * created in one step and first moves in the following one. Sold and Failed are final.
 */
#include "app/Touch_Bot.h"

#include "core/Game_Control.h"
#include "core/Level_Control.h"
#include "core/Orv.h"

namespace neon {

Touch_Bot::e_Phase Touch_Bot::Step(std::vector<Touch>& out) {
    switch (phase_) {
        case e_Phase::Waiting:
            if (Orv::Level_Control && Orv::Game_Control && Orv::Game_Control->Playing) {
                Level_Bot::Options options;
                options.Auto_Bend = Orv::Game_Control->Auto_Bend;
                bot_ = std::make_unique<Level_Bot>(engine_, pointers_, options);
                // Kept from before play, because the sale is stepped against the index of the
                // level just finished.
                level_index_ = Orv::Game_Control->Current_Level_Index;
                phase_ = e_Phase::Playing;
            }
            break;
        case e_Phase::Playing:
            bot_->Step();
            if (bot_->Result() == Level_Bot::e_Result::Completed)
                phase_ = e_Phase::Selling;
            else if (bot_->Result() != Level_Bot::e_Result::Playing)
                phase_ = e_Phase::Failed;
            break;
        case e_Phase::Selling:
            if (bot_->Step_Level_End(level_index_))
                phase_ = e_Phase::Sold;
            break;
        case e_Phase::Sold:
        case e_Phase::Failed: break;
    }
    // Runs in every phase, so touches made in the step that ends a phase are still delivered.
    events_.clear();
    pointers_.Take(events_);
    for (const eng::Pointer_Event& e : events_) out.push_back({e.Type, screen_.Logical_To_Window(e.Position)});
    return phase_;
}

const char* Touch_Bot::Phase_Name(e_Phase phase) {
    switch (phase) {
        case e_Phase::Waiting: return "waiting";
        case e_Phase::Playing: return "playing";
        case e_Phase::Selling: return "selling";
        case e_Phase::Sold: return "sold";
        case e_Phase::Failed: return "failed";
    }
    return "?";
}

}  // namespace neon
