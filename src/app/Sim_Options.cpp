/*
 * Turns the command line into a filled Sim_Options or a single error message. Parse walks the
 * words from left to right, and small local helpers fetch an option's value, check it and store
 * it. Whole_Number and Seconds do the numeric checks and are public, so other readers of numbers
 * can give the same messages. Once all words are read, Check_Combination refuses options that
 * contradict each other, whatever order they came in.
 */
#include "app/Sim_Options.h"

#include <charconv>
#include <cmath>

#include "engine/services/Log_Text.h"
#include "engine/services/Number_Text.h"

namespace neon {

// This text is separate from the branches in Parse, so an option added, renamed or given other
// limits there has to be changed here by hand.
const char* Sim_Options::Usage() {
    return "usage: neon-sim [options]\n"
           "  --frames N        run N frames (default 600, or as long as the script lasts)\n"
           "  --dt S            seconds per frame on the virtual clock, 0.001 to 0.1 (default 1/60)\n"
           "  --seed N          seed of the game's random numbers (default 1)\n"
           "  --save PATH       save file (default: the user's data folder; :memory: writes nothing)\n"
           "  --content DIR     content folder (default: content)\n"
           "  --level K         start at level index K (0 or more), over the saved one\n"
           "  --log             print the game log as it happens\n"
           "  --state           print a JSON snapshot of the game at the end\n"
           "  --script FILE     play a script of input lines (see README)\n"
           "  --bot N           let the bot play N levels through the pointer; one line per level\n"
           "  --soak N          the bot plays N levels with random play mixed in, checking every frame (README)\n"
           "  --autobend 0|1    switch automatic bending off or on (wins over the remote setting)\n"
           "  --customers 0|1   hide or show the customer queue at the auction (wins over the remote setting)\n"
           "  --ads POLICY      each advert is watched (default), closed early, fails to load (fail)\n"
           "                    or is not on offer (none); without it the window shows advert cards\n"
           "  --remote-config FILE  remote settings (default: content/config/remote_config.json)\n"
           "  --analytics FILE  write the analytics events to FILE as JSON lines\n"
           "  --record FILE     write the run's input to FILE (JSON lines) for --replay\n"
           "  --replay FILE     play a recording back frame for frame, then print its state hash\n"
           "  --hash            print a hash of the game state at the end\n"
           "  --edit NAME       open level scene NAME (or a new one) in the level editor; with --script\n"
           "                    the script's lines are editor commands (README), else the level is checked\n"
           "  --help            this text\n";
}

// Succeeds only if the whole text is one number within the limits, both included; otherwise `out`
// keeps its old value and `error` is set.
bool Sim_Options::Whole_Number(const std::string& option, const std::string& text, long long min,
                               long long max, long long& out, std::string& error) {
    const char* end = text.data() + text.size();
    long long n = 0;
    auto [p, ec] = std::from_chars(text.data(), end, n);
    // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" fail. "30s" parses as 30
    // but stops at the 's', which p != end catches; empty text and numbers too big for long long
    // come back in ec.
    if (ec != std::errc() || p != end || n < min || n > max) {
        error = option + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                ", not " + eng::Log_Text::Quoted(text);
        return false;
    }
    out = n;
    return true;
}

bool Sim_Options::Seconds(const std::string& option, const std::string& text, float min, float max,
                          float& out, std::string& error) {
    float v = 0;
    // The finite test is needed for NaN, which compares false with both limits and would pass
    // them.
    if (!eng::Number_Text::Parse_Float(text, v) || !std::isfinite(v) || v < min || v > max) {
        error = option + " takes seconds from " + eng::Number_Text::Format_Float(min) + " to " +
                eng::Number_Text::Format_Float(max) + ", not " + eng::Log_Text::Quoted(text);
        return false;
    }
    out = v;
    return true;
}

// Writes into `out` as it goes: an option given twice keeps the last value, and after a failure
// the options before the bad one are already stored. --help does not end the loop, so a mistake
// after it is still reported.
bool Sim_Options::Parse(const std::vector<std::string>& args, Sim_Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like: in "--save --log" the path is "--log".
        // Moving i on also keeps the loop from reading the value as an option; `a` still refers to
        // the option's own word.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // The value of option `a` as a whole number in [min, max] or as a path that is not empty.
        long long n = 0;
        // n is written only when the check passes, so a branch may use it only after this returns
        // true. The limits passed for options stored as int all fit in an int, which makes the
        // later casts exact.
        auto number = [&](long long min, long long max) {
            std::string v;
            return value(v) && Whole_Number(a, v, min, max, n, error);
        };
        // `into` is a std::string or a std::filesystem::path.
        auto path = [&](auto& into) {
            std::string v;
            if (!value(v))
                return false;
            // An empty path must be refused, because empty is how Script_Path, Record_Path and
            // Replay_Path say "not given". In the return below, the comma sets the message first
            // and then yields false.
            if (v.empty())
                return error = a + " needs a file or folder name", false;
            into = v;
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.Help = true;
        } else if (a == "--log") {
            out.Game.Echo_Log = true;
        } else if (a == "--state") {
            out.Print_State = true;
        } else if (a == "--frames") {
            if (!number(0, kMax_Frames))
                return false;
            out.Frames = static_cast<int>(n);
        } else if (a == "--dt") {
            // The engine never advances game time by more than kMax_Dt a frame, so a longer frame
            // could not be honoured; far shorter ones would make waits take billions of frames.
            if (!value(v) || !Seconds(a, v, kMin_Dt, kMax_Dt, out.Dt, error))
                return false;
        } else if (a == "--seed") {
            // The limit is below the largest long long and n is never negative, so the cast to
            // unsigned keeps its value.
            if (!number(0, (1LL << 62)))
                return false;
            out.Game.Seed = static_cast<uint64_t>(n);
        } else if (a == "--level") {
            // Indexes past the level list are legal: play wraps onto the list again.
            if (!number(0, kMax_Level))
                return false;
            out.Game.Start_Level = static_cast<int>(n);
        } else if (a == "--save") {
            if (!path(out.Game.Save_Path))
                return false;
        } else if (a == "--content") {
            if (!path(out.Game.Content_Root))
                return false;
        } else if (a == "--bot") {
            if (!number(1, 100000))
                return false;
            out.Bot_Levels = static_cast<int>(n);
        } else if (a == "--soak") {
            if (!number(1, 100000))
                return false;
            out.Soak_Levels = static_cast<int>(n);
        } else if (a == "--autobend") {
            if (!number(0, 1))
                return false;
            out.Game.Auto_Bend = static_cast<int>(n);
        } else if (a == "--customers") {
            if (!number(0, 1))
                return false;
            out.Game.Customers = static_cast<int>(n);
        } else if (a == "--ads") {
            if (!value(v))
                return false;
            if (!eng::Parse_Ad_Policy(v, out.Game.Ads))
                return error = "--ads takes watch, close, fail or none, not " + eng::Log_Text::Quoted(v),
                       false;
            // Set only after a policy was accepted, since the stored policy alone does not tell
            // whether the option was used.
            out.Ads_Given = true;
        } else if (a == "--remote-config") {
            if (!path(out.Game.Remote_Config_Path))
                return false;
        } else if (a == "--analytics") {
            if (!path(out.Game.Analytics_Path))
                return false;
        } else if (a == "--record" || a == "--replay") {
            // Both fields are strings, so the choice yields a reference and the helper writes
            // straight into the one picked.
            if (!path(a == "--record" ? out.Record_Path : out.Replay_Path))
                return false;
        } else if (a == "--edit") {
            // Uses value() and not path(), to ask for a level name in its message. Empty is
            // refused because an empty Edit_Level means that no editing was asked for.
            if (!value(out.Edit_Level))
                return false;
            if (out.Edit_Level.empty())
                return error = "--edit needs a level name", false;
        } else if (a == "--hash") {
            out.Print_Hash = true;
        } else if (a == "--script") {
            if (!path(out.Script_Path))
                return false;
        } else {
            error = "unknown option " + eng::Log_Text::Quoted(a);
            return false;
        }
    }
    return Check_Combination(out, error);
}

// Tells "given" from "not given" by the values alone, so defaults must stay outside what a user
// can enter: Frames is -1, the level counts are 0 and the paths are empty. The first conflict
// found is the one reported.
bool Sim_Options::Check_Combination(const Sim_Options& o, std::string& error) {
    // The bot decides every frame itself: a script or a frame count could not be honoured.
    if (o.Bot_Levels > 0 && !o.Script_Path.empty())
        return error = "--bot plays by itself and cannot follow --script", false;
    // Frames >= 0 means the option was used, so "--bot 5 --frames 0" is refused as well.
    if (o.Bot_Levels > 0 && o.Frames >= 0)
        return error = "--bot runs until its levels are played; --frames cannot be combined with it", false;
    if (o.Soak_Levels > 0 && (o.Bot_Levels > 0 || !o.Script_Path.empty() || o.Frames >= 0 ||
                              !o.Record_Path.empty() || !o.Replay_Path.empty()))
        return error =
                   "--soak plays by itself until its levels are played; it takes no --bot, --script, --frames, "
                   "--record or --replay",
               false;
    // --script is left out on purpose, since it supplies the editor's commands here. Start_Level
    // >= 0 makes even "--level 0" a conflict.
    if (!o.Edit_Level.empty() && (o.Bot_Levels > 0 || o.Soak_Levels > 0 || o.Game.Start_Level >= 0 ||
                                  !o.Record_Path.empty() || !o.Replay_Path.empty()))
        return error = "--edit edits one level: it takes no --bot, --soak, --level, --record or --replay",
               false;
    // --soak and --edit together with --replay have been refused above, so they need no test here;
    // --frames is let through.
    if (!o.Replay_Path.empty() && (o.Bot_Levels > 0 || !o.Script_Path.empty() || !o.Record_Path.empty()))
        return error =
                   "--replay plays the recorded input only: it cannot be combined with --bot, --script or --record",
               false;
    return true;
}

}  // namespace neon
