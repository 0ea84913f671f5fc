#include "app/Sim_Options.h"

#include <charconv>
#include <cmath>

#include "engine/services/Number_Text.h"

namespace neon {

const char* Sim_Options::Usage() {
    return "usage: neon-sim [options]\n"
           "  --frames N        run N frames (default 600, or as long as the script lasts)\n"
           "  --dt S            seconds per frame on the virtual clock (default 1/60)\n"
           "  --seed N          seed of the game's random numbers (default 1)\n"
           "  --save PATH       save file (default: the user's data folder; :memory: writes nothing)\n"
           "  --content DIR     content folder (default: content)\n"
           "  --level K         start at level index K, over the saved one\n"
           "  --log             print the game log as it happens\n"
           "  --state           print a JSON snapshot of the game at the end\n"
           "  --script FILE     play a script of input lines (see README)\n"
           "  --bot N           let the bot play N levels through the pointer; one line per level\n"
           "  --autobend 0|1    switch automatic bending off or on (wins over the remote setting)\n"
           "  --customers 0|1   hide or show the customer queue at the auction (wins over the remote setting)\n"
           "  --ads POLICY      each advert is watched (default), closed early, fails to load (fail)\n"
           "                    or is not on offer (none); without it the window shows advert cards\n"
           "  --remote-config FILE  remote settings (default: content/config/remote_config.json)\n"
           "  --analytics FILE  write the analytics events to FILE as JSON lines\n"
           "  --record FILE     write the run's input to FILE (JSON lines) for --replay\n"
           "  --replay FILE     play a recording back frame for frame, then print its state hash\n"
           "  --hash            print a hash of the game state at the end\n"
           "  --help            this text\n";
}

namespace {
bool Parse_Int(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}
}  // namespace

bool Sim_Options::Parse(const std::vector<std::string>& args, Sim_Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            out.Help = true;
        } else if (a == "--log") {
            out.Game.Echo_Log = true;
        } else if (a == "--state") {
            out.Print_State = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!Parse_Int(v, 0, 100000000, n)) return error = "--frames takes a whole number >= 0, not \"" + v + "\"", false;
            out.Frames = static_cast<int>(n);
        } else if (a == "--dt") {
            if (!value(v)) return false;
            float dt = 0;
            if (!eng::Number_Text::Parse_Float(v, dt) || !(dt > 0.0f) || dt > 1.0f)
                return error = "--dt takes seconds in (0, 1], not \"" + v + "\"", false;
            out.Dt = dt;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!Parse_Int(v, 0, (1LL << 62), n)) return error = "--seed takes a whole number >= 0, not \"" + v + "\"", false;
            out.Game.Seed = static_cast<uint64_t>(n);
        } else if (a == "--level") {
            if (!value(v)) return false;
            if (!Parse_Int(v, 0, 1000000000, n)) return error = "--level takes a level index >= 0, not \"" + v + "\"", false;
            out.Game.Start_Level = static_cast<int>(n);
        } else if (a == "--save") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--save needs a path or :memory:", false;
            out.Game.Save_Path = v;
        } else if (a == "--content") {
            if (!value(v)) return false;
            out.Game.Content_Root = v;
        } else if (a == "--bot") {
            if (!value(v)) return false;
            if (!Parse_Int(v, 1, 100000, n)) return error = "--bot takes a number of levels >= 1, not \"" + v + "\"", false;
            out.Bot_Levels = static_cast<int>(n);
        } else if (a == "--autobend") {
            if (!value(v)) return false;
            if (v != "0" && v != "1") return error = "--autobend takes 0 or 1, not \"" + v + "\"", false;
            out.Game.Auto_Bend = v == "1";
        } else if (a == "--customers") {
            if (!value(v)) return false;
            if (v != "0" && v != "1") return error = "--customers takes 0 or 1, not \"" + v + "\"", false;
            out.Game.Customers = v == "1";
        } else if (a == "--ads") {
            if (!value(v)) return false;
            if (!eng::Parse_Ad_Policy(v, out.Game.Ads))
                return error = "--ads takes watch, close, fail or none, not \"" + v + "\"", false;
            out.Ads_Given = true;
        } else if (a == "--remote-config") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--remote-config needs a file name", false;
            out.Game.Remote_Config_Path = v;
        } else if (a == "--analytics") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--analytics needs a file name", false;
            out.Game.Analytics_Path = v;
        } else if (a == "--record" || a == "--replay") {
            if (!value(v)) return false;
            if (v.empty()) return error = a + " needs a file", false;
            (a == "--record" ? out.Record_Path : out.Replay_Path) = v;
        } else if (a == "--hash") {
            out.Print_Hash = true;
        } else if (a == "--script") {
            if (!value(v)) return false;
            out.Script_Path = v;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    if (!out.Replay_Path.empty() && (out.Bot_Levels > 0 || !out.Script_Path.empty() || !out.Record_Path.empty()))
        return error = "--replay plays the recorded input only: it cannot be combined with --bot, --script or --record",
               false;
    return true;
}

}  // namespace neon
