/*
 * Runs one level in a nested headless game and turns each outcome, including a game that fails to
 * start, into a report. The global registry is saved and cleared first, then restored once the
 * nested game is destroyed, so the two games never share it.
 */
#include "app/Level_Acceptance.h"

#include "app/Headless_Game.h"
#include "core/Game_Control.h"
#include "core/Orv.h"

namespace neon {

Level_Bot::Level_Report Level_Acceptance::Run(const Game_App_Config& base, const std::string& name,
                                              const std::string& text, float dt) {
    const Orv::Links running = Orv::Save();
    Orv::Clear();
    Level_Bot::Level_Report report;
    {
        // Works on a copy, so `base` keeps its own save path, analytics file and log settings.
        Game_App_Config config = base;
        config.Save_Path = ":memory:";
        config.Analytics_Path.clear();
        config.Echo_Log = false;
        config.Advert_Cards = false;
        config.Start_Level = -1;
        config.Only_Level = name;
        config.Only_Level_Text = text;
        Headless_Game game;
        std::string error;
        if (!game.Start(config, error)) {
            report.Result = Level_Bot::e_Result::Failed;
            report.Line = "the level's game would not start: " + error;
        } else {
            Level_Bot::Options options;
            // Read after Start, when the registry holds the trial game's own Game_Control.
            options.Auto_Bend = Orv::Game_Control->Auto_Bend;
            options.Shop_Every = 0;  // the level is on trial, not the shop
            options.Best_Offer_Every = 0;
            const auto reports = Level_Bot::Play(*game.app, game.platform, dt, 1, options);
            // Checked before the reports, so a content error fails the level even if the bot
            // reported a result.
            if (!game.app->Content_Error().empty()) {
                report.Result = Level_Bot::e_Result::Failed;
                report.Line = game.app->Content_Error();
            } else if (!reports.empty()) {
                report = reports.front();
            } else {
                report.Result = Level_Bot::e_Result::Failed;
                report.Line = "the bot did not play the level";
            }
        }
    }  // the trial game goes before the running one gets its registry back
    Orv::Restore(running);
    return report;
}

}  // namespace neon
