/*
 * Splits the desktop command line in two: window options are handled here, and the remaining
 * arguments go in their original order to Sim_Options::Parse. Once both parts are known, Parse
 * settles how they combine, deriving the frame count, fixed stepping and vsync from each other.
 * Usage works the same way on the help text, rewriting the runner's lines and adding the window's
 * own.
 */
#include "app/Desktop_Options.h"

#include <charconv>

#include "engine/services/Log_Text.h"

namespace neon {

std::string Desktop_Options::Usage() {
    std::string common = Sim_Options::Usage();
    // The common lines without the runner's own first line and its script option.
    const size_t first = common.find('\n');
    // Without any newline there is nothing after the first line, so no common text is kept.
    common = first == std::string::npos ? std::string() : common.substr(first + 1);
    std::string kept;
    for (size_t at = 0; at < common.size();) {
        size_t end = common.find('\n', at);
        if (end == std::string::npos)
            end = common.size();
        // Each pass takes one line without its newline. The rfind calls with position 0 test only
        // whether the line starts with the option.
        const std::string line = common.substr(at, end - at);
        // The window runs on real time until it is closed, unless a frame count is given.
        if (line.rfind("  --frames", 0) == 0)
            kept +=
                "  --frames N        run N frames of --dt game time each, then exit (default: until "
                "closed)\n";
        else if (line.rfind("  --dt", 0) == 0)
            kept += "  --dt S            game seconds per frame with --frames (default 1/60)\n";
        else if (line.rfind("  --edit", 0) == 0) {
            kept +=
                "  --edit NAME       edit level scene NAME (or a new one) in the window's level editor (README)\n";
            // Moves end to the newline of the following line, so the step at the bottom of the
            // loop skips both lines.
            end = common.find('\n', end + 1);  // the runner's second line is about its scripts
            if (end == std::string::npos)
                end = common.size();
        } else if (line.find("--script") == std::string::npos && line.find("--replay") == std::string::npos &&
                   line.find("--soak") == std::string::npos)
            kept += line + "\n";
        at = end + 1;
    }
    return "usage: neon [options]\n" + kept +
           "  --window WxH      window size in screen points (default 540x960)\n"
           "  --screenshot FILE save the last frame as a PNG and exit (with --frames N: after N frames)\n"
           "  --screenshot-every K DIR\n"
           "                    save every K-th frame as DIR/frame_NNNNNN.png (NNNNNN: the frame's number)\n"
           "  --no-vsync        draw as fast as possible\n"
           "  --stats           print frames per second and the game's share of the frame at exit\n"
           "  --glow            draw every frame with the glow view's bloom (for measuring)\n"
           "  --pass-times      with --stats: the time of each drawing pass (waits for the GPU after each)\n"
           "keys: Escape pause, M mute, F11 fullscreen, F12 screenshot\n";
}

namespace {
// Both numbers must use up their whole side of the first 'x'. In "720x1280" the first parse stops
// at index 3 and the second at the end; in "540x960x2" the second stops at the later 'x', so the
// text is refused. The range is checked last, so w and h may already be changed when this returns
// false.
bool Parse_Size(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const char* b = text.data();
    auto [p1, e1] = std::from_chars(b, b + x, w);
    auto [p2, e2] = std::from_chars(b + x + 1, b + text.size(), h);
    return e1 == std::errc() && e2 == std::errc() && p1 == b + x && p2 == b + text.size() && w >= 100 &&
           h >= 100 && w <= 16384 && h <= 16384;
}
}  // namespace

// Fields whose option is absent keep what `out` held before, apart from those derived at the end.
// On failure `out` may already hold the options read so far.
bool Desktop_Options::Parse(const std::vector<std::string>& args, Desktop_Options& out, std::string& error) {
    std::vector<std::string> common;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and advances i, so the loop does not read
        // it again as an option.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size())
                return error = a + " needs a value", false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--window") {
            if (!value(v))
                return false;
            if (!Parse_Size(v, out.Window_Width, out.Window_Height))
                return error =
                           "--window takes WIDTHxHEIGHT (100 to 16384 each), not " + eng::Log_Text::Quoted(v),
                       false;
        } else if (a == "--screenshot") {
            if (!value(v))
                return false;
            if (v.empty())
                return error = "--screenshot needs a file name", false;
            out.Screenshot_Path = v;
        } else if (a == "--no-vsync") {
            out.Vsync = false;
        } else if (a == "--glow") {
            out.Force_Glow = true;
        } else if (a == "--stats") {
            out.Print_Stats = true;
        } else if (a == "--pass-times") {
            out.Pass_Times = true;
            // The pass times belong to the statistics, so asking for them turns those on as well.
            out.Print_Stats = true;
        } else if (a == "--screenshot-every") {
            // This option takes two values, the count first and then the folder. Nothing is stored
            // until both have passed their checks.
            if (!value(v))
                return false;
            int every = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), every);
            if (ec != std::errc() || end != v.data() + v.size() || every < 1)
                return error = "--screenshot-every takes a frame count >= 1, not " + eng::Log_Text::Quoted(v),
                       false;
            if (!value(v))
                return false;
            if (v.empty())
                return error = "--screenshot-every needs a folder", false;
            out.Screenshot_Every = every;
            out.Screenshot_Dir = v;
        } else if (a == "--script" || a == "--replay" || a == "--soak") {
            // Refused here, before the common parser sees it, so the message can name the program
            // it belongs to.
            return error = a + " is an option of neon-sim (the headless runner)", false;
        } else {
            // Values of common options pass through this branch too, which keeps each one right
            // behind its option.
            common.push_back(a);
        }
    }
    if (!Sim_Options::Parse(common, out.Common, error))
        return false;
    // A negative Frames means no count was given, so even --frames 0 conflicts with the bot.
    if (out.Common.Bot_Levels > 0 && out.Common.Frames >= 0)
        return error = "--bot plays until its levels are done; it takes no --frames", false;
    // The bot plays on the game clock, frame by frame as in the runner, whatever the drawing costs.
    out.Fixed_Step = out.Common.Frames >= 0 || out.Common.Bot_Levels > 0;
    // A screenshot without a frame count is taken once the first level had time to appear
    // (with the bot: once it has played its levels).
    if (!out.Screenshot_Path.empty() && out.Common.Frames < 0 && out.Common.Bot_Levels == 0) {
        // At the default step of 1/60 this is two seconds of game time. It has to be set before
        // the vsync test below, so that a lone screenshot also runs unthrottled.
        out.Common.Frames = 120;
        out.Fixed_Step = true;
    }
    // Counted frames are for tools: they run unthrottled. The bot is watched: it keeps the display's pace.
    if (out.Common.Frames >= 0)
        out.Vsync = false;
    return true;
}

}  // namespace neon
