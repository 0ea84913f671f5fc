#include "app/Soak_Runner.h"

#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/Headless_Game.h"
#include "app/Level_Bot.h"
#include "app/Soak_Checker.h"
#include "app/Soak_Mixer.h"
#include "core/Game_Control.h"
#include "core/Input_Control.h"
#include "core/Orv.h"
#include "engine/services/Local_Advert_Service.h"

namespace neon {

long Soak_Runner::Peak_Rss_Kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

namespace {

// Where the game stood, and what was mixed in last: enough to tell a fault from a bot's limit.
std::string Situation(const Game_App& app, const std::vector<std::string>& mixed) {
    const nlohmann::json state = app.State();
    std::string text = "; screens " + state.value("visible_screens", nlohmann::json::array()).dump() +
                       ", mode " + state.value("mode", std::string("-")) + ", playing " +
                       (state.value("playing", false) ? "yes" : "no") + ", input " +
                       (state.value("input_enabled", false) ? "on" : "off");
    if (state.contains("auction"))
        text += ", auction " + state["auction"].dump();
    if (!mixed.empty()) {
        text += "; last mixed in:";
        for (const std::string& m : mixed) text += " " + m + ";";
    }
    return text;
}

}  // namespace

int Soak_Runner::Run(const Soak_Options& options, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    // The player's own save is never soaked: a file of its own, unless one was named.
    fs::path temp_dir;
    std::string save = options.Game.Save_Path;
    if (save.empty()) {
        temp_dir = fs::temp_directory_path() / ("neon-soak-" + std::to_string(::getpid()));
        fs::remove_all(temp_dir);
        fs::create_directories(temp_dir);
        save = (temp_dir / "save.db").string();
    }
    struct Cleanup {
        fs::path Dir;
        ~Cleanup() {
            std::error_code ec;
            if (!Dir.empty())
                fs::remove_all(Dir, ec);
        }
    } cleanup{temp_dir};

    Soak_Checker checker(options.Dt);
    Soak_Mixer mixer(options.Seed * 0x9E3779B97F4A7C15ULL + 17);
    int completed = 0;
    int failures_in_a_row = 0;
    int run = 0;
    long long frames = 0;
    long rss_at_10 = 0;
    const eng::Ad_Policy policies[] = {eng::Ad_Policy::Watch, eng::Ad_Policy::Close, eng::Ad_Policy::Fail};

    while (completed < options.Levels) {
#if defined(__GLIBC__)
        // Each session stands for a new launch of the app, whose process would hand the last one's
        // freed heap back to the system. Run in one process, the allocator keeps those pages and
        // the peak creeps up with its fragmentation over hundreds of sessions, though the memory
        // in use stays flat; giving them back keeps the figure about the game.
        ::malloc_trim(0);
#endif
        // Each run of the game starts on the save the last one left, as a player's next session.
        Game_App_Config config = options.Game;
        config.Save_Path = save;
        config.Seed = options.Seed + static_cast<uint64_t>(run);
        config.Ads = policies[mixer.Random().Range(0, 3)];  // videos watched, closed or failing
        ++run;
        Headless_Game game;
        std::string error;
        if (!game.Start(config, error)) {
            err << "neon-sim: " << error << "\n";
            return 1;
        }
        Game_App& app = *game.app;
        eng::Headless_Platform& platform = game.platform;
        checker.Restarted();
        bool violated = false;
        bool announced = false;
        int index_before = -1;  // the level index the session starts on, once its save is read
        std::string last_mix;
        std::vector<std::string> recent_mix;  // the last few things mixed in, for the report
        auto frame = [&] {
            if (violated)
                return;  // the bot's waits run out without frames; the run ends
            if (options.Mix_In_Play)
                last_mix = mixer.Before_Frame(app.Get_Engine(), platform);
            if (!last_mix.empty()) {
                recent_mix.push_back(last_mix + " at frame " + std::to_string(frames + 1));
                if (recent_mix.size() > 4)
                    recent_mix.erase(recent_mix.begin());
            }
            platform.Advance_Clock(options.Dt);
            app.Tick(options.Dt);
            ++frames;
            if (!announced) {
                // The save is read on the session's first frame: only now is the index the one played.
                announced = true;
                if (Orv::Game_Control)
                    index_before = Orv::Game_Control->Current_Level_Index;
                out << "soak: session " << run << " from level index " << index_before << ", adverts "
                    << eng::Ad_Policy_Name(config.Ads) << "\n";
            }
            violated = !checker.Check(app);
        };
        Level_Bot::Options bot;
        bot.Auto_Bend = Orv::Game_Control->Auto_Bend;
        const int chunk = std::min(options.Reload_Every, options.Levels - completed);
        const auto reports = Level_Bot::Play(app, platform, frame, options.Dt, chunk, bot);
        for (const auto& r : reports) {
            out << r.Line << "\n";
            if (r.Result == Level_Bot::e_Result::Completed) {
                ++completed;
                failures_in_a_row = 0;
                if (completed == 10)
                    rss_at_10 = Peak_Rss_Kb();
            }
        }
        out.flush();
        if (!app.Content_Error().empty()) {
            err << "neon-sim: " << app.Content_Error() << "\n";
            return 1;
        }
        auto violation = [&](const std::string& why) {
            err << "soak: violation after " << completed << " levels, at frame " << frames << " (--soak "
                << options.Levels << " --seed " << options.Seed << "): " << why << "\n";
            return kExit_Violation;
        };
        if (violated)
            return violation(checker.Violation() + Situation(app, recent_mix));
        if (reports.empty())
            return violation("the bot played nothing");
        const Level_Bot::e_Result last = reports.back().Result;
        // A level the bot could not finish while the game still answers (input on, the checker
        // saw no softlock) is the bot's limit under stray input, not the game's fault: the level
        // is played again from the save.
        const bool playable = Orv::Input_Control && Orv::Input_Control->Input_Enabled;
        if (last == Level_Bot::e_Result::Timed_Out && !playable)
            return violation("the bot could not go on: " + reports.back().Line + Situation(app, recent_mix));
        if (last != Level_Bot::e_Result::Completed) {
            // A burst tube, or a level given up: the next session plays it again from the save.
            if (++failures_in_a_row >= options.Retries_Per_Level)
                return violation("level index " + std::to_string(index_before) + " failed " +
                                 std::to_string(failures_in_a_row) + " times in a row" +
                                 Situation(app, recent_mix));
        }
    }

    const long rss_end = Peak_Rss_Kb();
    out << "soak: " << completed << " levels in " << frames << " frames over " << run << " sessions, seed "
        << options.Seed << ": no violation\n";
    if (rss_at_10 > 0) {
        const double growth =
            100.0 * static_cast<double>(rss_end - rss_at_10) / static_cast<double>(rss_at_10);
        char line[160];
        std::snprintf(line, sizeof line,
                      "soak: peak memory %.1f MB after 10 levels, %.1f MB after %d (%+.1f %%)\n",
                      rss_at_10 / 1024.0, rss_end / 1024.0, completed, growth);
        out << line;
        if (completed >= 100 && growth > 10.0) {
            err << "soak: memory grew by more than 10 % between 10 and " << completed << " levels\n";
            return kExit_Violation;
        }
    }
    return 0;
}

}  // namespace neon
