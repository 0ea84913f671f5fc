/*
 * Runs one level's editing session as text commands: a line is split into words, the first word
 * picks a branch, and the rest are parsed and handed to the level editor. The editor holds the
 * design; the bench shows it, and an accepted edit ends by refreshing the bench so that the two
 * agree. Checking, bot play and printing work from that same design, turned into file text when
 * needed. Saving chains them: the rules first, then a bot trial if the level has no file yet, then
 * the write. Open must succeed before commands have a named level to work on.
 */
#include "app/Level_Session.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/Level_Acceptance.h"
#include "core/Game_Control.h"
#include "core/Orv.h"
#include "crafting/Plugin_Control.h"
#include "engine/render/Camera.h"
#include "engine/render/Material_Library.h"
#include "engine/scene/Load_Context.h"
#include "engine/services/Log_Text.h"
#include "engine/services/Number_Text.h"
#include "ui/Camera_Control.h"

namespace neon {

namespace {

using e_Status = Level_Session::e_Status;

constexpr const char* kBackground_Prefix = "Workshop_Wall";

// Splits at any run of whitespace, so no word is empty and a blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The text after the first `skip` words of `line`, without surrounding blanks.
std::string Rest(const std::string& line, int skip) {
    // Each round steps over blanks, then over one word. For "describe A hook" with skip 1, `at`
    // stops at 8, the blank after the command, and the text starts at 9. A line that ends within
    // the skipped words gives "".
    size_t at = 0;
    for (int i = 0; i < skip; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at == std::string::npos ? line.size() : at);
        if (at == std::string::npos)
            return "";
    }
    const size_t from = line.find_first_not_of(" \t", at);
    if (from == std::string::npos)
        return "";
    const size_t to = line.find_last_not_of(" \t\r");
    return line.substr(from, to - from + 1);
}

// Reads command values by word index; word 0 is the command itself, so the first value is 1. It
// holds references to the caller's word list and error text, so it must not outlive them.
struct Arguments {
    const std::vector<std::string>& Words;
    std::string& Error;
    // On failure the message tells a malformed word from a missing one. Execute tests the number
    // of words first, so there it is the malformed case that shows: "move 0 a 1" reports that "a"
    // is not a number.
    bool Float(size_t i, float& out) {
        if (i < Words.size() && eng::Number_Text::Parse_Float(Words[i], out))
            return true;
        Error = i < Words.size() ? "\"" + eng::Log_Text::Escaped(Words[i]) + "\" is not a number"
                                 : "a number is missing";
        return false;
    }
    // Same contract as Float, for tube numbers, bone numbers and counts.
    bool Int(size_t i, int& out) {
        if (i < Words.size() && eng::Number_Text::Parse_Int(Words[i], out))
            return true;
        Error = i < Words.size() ? "\"" + eng::Log_Text::Escaped(Words[i]) + "\" is not a whole number"
                                 : "a whole number is missing";
        return false;
    }
};

}  // namespace

// `config` is moved into config_, so the body has to read the member and not the parameter.
Level_Session::Level_Session(Game_App& app, Game_App_Config config, float dt)
    : app_(app), config_(std::move(config)), dt_(dt), file_(app.Get_Engine()) {
    // The area comes from the game camera if there is one, else from the engine's main camera;
    // with neither, the default-constructed area stays.
    Play_Area area;
    const Camera_Control* cameras = Orv::Camera_Control;
    if (const eng::Camera* camera = cameras ? cameras->Game_Camera.Get() : nullptr)
        area = Play_Area::Of_Camera(*camera);
    else if (const eng::Camera* main = eng::Camera::Main(app.Get_Engine()))
        area = Play_Area::Of_Camera(*main);
    // A child of the plug root counts as a plug only if it carries a Plugin_Control. Without a
    // game or a root the list simply stays empty.
    if (const Game_Control* game = Orv::Game_Control)
        if (const eng::Scene_Object* plugs = game->Plugins_Root.Get())
            for (size_t i = 0; i < plugs->Child_Count(); ++i)
                if (plugs->Child(i)->Get_Component<Plugin_Control>())
                    plug_choices_.push_back(plugs->Child(i)->Name());
    // At this point the list holds plug names alone; the "" entry that stands for no plug goes in
    // afterwards.
    checks_ = std::make_unique<Level_Checks>(area, plug_choices_);
    plug_choices_.insert(plug_choices_.begin(), "");
    background_choices_.push_back("");
    std::error_code ec;
    // The error code keeps a missing materials folder from throwing: the loop then has no entries
    // and "" is the only choice.
    for (const auto& entry : std::filesystem::directory_iterator(config_.Content_Root / "materials", ec)) {
        const std::string stem = entry.path().stem().string();
        // Takes .json files whose name starts with the prefix and goes on after it, so
        // Workshop_Wall_Teal is offered but plain Workshop_Wall is not.
        if (entry.path().extension() == ".json" && stem.rfind(kBackground_Prefix, 0) == 0 &&
            stem != kBackground_Prefix)
            background_choices_.push_back(stem);
    }
    // Directory order is unspecified, so the names are sorted; starting at the second entry keeps
    // "" in front, where Execute's listing expects it.
    std::sort(background_choices_.begin() + 1, background_choices_.end());
    bench_ = std::make_unique<Level_Bench>(app.Get_Engine());
}

Level_Session::~Level_Session() = default;

bool Level_Session::Open(const std::string& name, std::string& error) {
    if (!Level_File::Is_Level_Name(name)) {
        error = "level name \"" + eng::Log_Text::Escaped(name) +
                "\" is not allowed (1 to 64 letters, digits, '_' or '-')";
        return false;
    }
    // Loading goes into a local design, so name_ and editor_ are replaced only once the file has
    // been read. A name without a file skips the load and starts from the empty design.
    Level_Design design;
    is_new_ = !file_.Exists(name);
    if (!is_new_ && !file_.Load(name, design, error))
        return false;
    name_ = name;
    // A fresh editor takes the place of the old one, so edits to a previously opened level cannot
    // be undone into this one.
    editor_ = Level_Editor(std::move(design));
    Refresh();
    return true;
}

// Runs the checks again on each call, so the problems passed to the bench belong to the design
// passed with them.
void Level_Session::Refresh() { bench_->Show(editor_.Design(), Problems(), checks_->Area()); }

// An empty result is the failure signal that callers test for; `error` then says why.
std::string Level_Session::Text(std::string& error) {
    std::string text;
    return file_.Write_Text(editor_.Design(), text, error) ? text : std::string();
}

// This text is kept by hand, so a command added to Execute needs a row here too. The ranges it
// quotes are not tested in Execute, which passes the values on and prints the editor's refusal.
const char* Level_Session::Help() {
    return "add X Y ANGLE BONES      a straight tube based at (X, Y), turned ANGLE degrees\n"
           "remove T                 take tube T away (tubes count from 0)\n"
           "move T X Y               put tube T's base at (X, Y)\n"
           "turn T ANGLE             set tube T's angle\n"
           "bones T N                give tube T N bones (1 to 60)\n"
           "segment T SIZE           set tube T's segment size (0.01 to 2)\n"
           "data T TEXT              type tube T's data string (x|y|angle|bone angles)\n"
           "bend T BONE ANGLE        turn bone BONE of tube T's bench shape by ANGLE\n"
           "hand T FROM TO ANGLE     heat bones FROM..TO of tube T and bend them by hand\n"
           "guide T                  mark tube T's bench shape as its guide\n"
           "plug NAME|none           the plug the finished sign lights with\n"
           "background NAME|none     the wall material while the level is played\n"
           "describe TEXT            the level's description\n"
           "undo / redo              take back the last edit / make it again\n"
           "check                    list the level's problems\n"
           "play                     the bot plays the level headless\n"
           "save                     check, try a new level with the bot, and write the file\n"
           "print                    the level's file text as it would be saved\n";
}

e_Status Level_Session::Report_Problems(std::ostream& out) {
    const std::vector<Level_Problem> problems = Problems();
    for (const Level_Problem& p : problems) out << "problem: " << p.Message << "\n";
    if (problems.empty()) {
        // A design can pass every check and still fail to be written as text, so "ok" is reported
        // only after a trial write.
        std::string error;
        if (Text(error).empty()) {
            out << "problem: " << error << "\n";
            return e_Status::Problems;
        }
        out << "check: ok\n";
        return e_Status::Ok;
    }
    out << "check: " << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return e_Status::Problems;
}

// The bot gets the design's current text rather than the file, so unsaved edits are played too. A
// failed write returns early, because an empty text would not stand for this design.
e_Status Level_Session::Play_With_Bot(std::ostream& out) {
    std::string error;
    const std::string text = Text(error);
    if (text.empty()) {
        out << "problem: " << error << "\n";
        return e_Status::Problems;
    }
    const Level_Bot::Level_Report report = Level_Acceptance::Run(config_, name_, text, dt_);
    out << "bot: " << report.Line << "\n";
    return report.Result == Level_Bot::e_Result::Completed ? e_Status::Ok : e_Status::Bot_Failed;
}

e_Status Level_Session::Save(std::ostream& out) {
    // The checks come first, so a level that breaks a rule never costs a bot run.
    if (const e_Status checked = Report_Problems(out); checked != e_Status::Ok) {
        out << "not saved: the level has problems\n";
        return checked;
    }
    // Only a level without a file needs the trial; one that was opened from its file, or saved
    // earlier in this session, goes straight to the write.
    if (is_new_) {
        if (Play_With_Bot(out) != e_Status::Ok) {
            out << "not saved: a new level is taken only once the bot completes it\n";
            return e_Status::Bot_Failed;
        }
    }
    std::string error;
    const std::string text = Text(error);
    // The order matters: an empty text stops the expression before Save_Text, and `error` comes
    // from whichever step failed.
    if (text.empty() || !file_.Save_Text(name_, text, error)) {
        out << "not saved: " << error << "\n";
        return e_Status::Refused;
    }
    // Reached only after a successful write, so a failed save leaves the level counted as changed
    // and, if new, still due for a bot trial.
    editor_.Mark_Saved();
    is_new_ = false;
    out << "saved " << file_.Path_Of(name_).string() << "\n";
    return e_Status::Ok;
}

// Edit branches set `done` and fall through to the shared ending, which refreshes the bench or
// prints the refusal; check, play and save return their own status instead. Blank lines and lines
// starting with '#' do nothing and count as Ok.
e_Status Level_Session::Execute(const std::string& line, std::ostream& out) {
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#')
        return e_Status::Ok;
    std::string error;
    Arguments a{w, error};
    const std::string& c = w[0];
    // The word list includes the command, hence n + 1. "move 0" has two words where four are
    // needed, giving "move takes 3 values".
    auto count = [&](size_t n) {
        if (w.size() == n + 1)
            return true;
        error = c + " takes " + std::to_string(n) + (n == 1 ? " value" : " values");
        return false;
    };
    int t = 0, n = 0, m = 0;
    float x = 0, y = 0, f = 0;
    bool done = false;
    if (c == "add") {
        // In these chains the first failing step stops the rest and leaves its message in `error`,
        // so the editor is called only with values that all parsed.
        done = count(4) && a.Float(1, x) && a.Float(2, y) && a.Float(3, f) && a.Int(4, n) &&
               editor_.Add_Tube(x, y, f, n, error);
    } else if (c == "remove") {
        done = count(1) && a.Int(1, t) && editor_.Remove_Tube(t, error);
    } else if (c == "move") {
        done = count(3) && a.Int(1, t) && a.Float(2, x) && a.Float(3, y) && editor_.Move_Tube(t, x, y, error);
    } else if (c == "turn") {
        done = count(2) && a.Int(1, t) && a.Float(2, f) && editor_.Turn_Tube(t, f, error);
    } else if (c == "bones") {
        done = count(2) && a.Int(1, t) && a.Int(2, n) && editor_.Set_Bone_Count(t, n, error);
    } else if (c == "segment") {
        done = count(2) && a.Int(1, t) && a.Float(2, f) && editor_.Set_Segment_Size(t, f, error);
    } else if (c == "data") {
        // The data string is a single word, so it cannot contain blanks.
        done = count(2) && a.Int(1, t) && editor_.Set_Data_String(t, w[2], error);
    } else if (c == "bend") {
        done = count(3) && a.Int(1, t) && a.Int(2, n) && a.Float(3, f) && editor_.Bend(t, n, f, error);
    } else if (c == "hand") {
        // The bench does the bending, then its resulting shape is stored in the design. If either
        // step fails the bench may already differ, which the refusal path below puts right.
        done = count(4) && a.Int(1, t) && a.Int(2, n) && a.Int(3, m) && a.Float(4, f) &&
               bench_->Hand_Bend(t, n, m, f, error) && editor_.Set_Work_Shape(t, bench_->Shape(t), error);
    } else if (c == "guide") {
        done = count(1) && a.Int(1, t) && editor_.Mark_Guide(t, error);
    } else if (c == "plug" || c == "background") {
        const std::vector<std::string>& choices = c == "plug" ? plug_choices_ : background_choices_;
        // "none" becomes "", the first entry of both lists. With a wrong number of words the value
        // is also "", but the count test below rejects the line before it is used.
        const std::string value = w.size() == 2 && w[1] == "none" ? "" : (w.size() == 2 ? w[1] : "");
        if (!count(1)) {
        } else if (std::find(choices.begin(), choices.end(), value) == choices.end()) {
            error = "\"" + eng::Log_Text::Escaped(w[1]) + "\" is not one of the " + c + "s: none";
            // Starts at 1 because entry 0 is the "" already listed as "none".
            for (size_t i = 1; i < choices.size(); ++i) error += ", " + choices[i];
        } else {
            done = c == "plug" ? editor_.Set_Plug(value, error) : editor_.Set_Background(value, error);
        }
    } else if (c == "describe") {
        // Takes the rest of the line instead of the split words, so the spacing inside the text
        // survives; "describe" alone sets an empty description.
        done = editor_.Set_Description(Rest(line, 1), error);
    } else if (c == "undo" || c == "redo") {
        if (count(0)) {
            // Undo and Redo report only success or failure, so the message is made here.
            done = c == "undo" ? editor_.Undo() : editor_.Redo();
            if (!done)
                error = std::string("nothing to ") + c;
        }
    } else if (c == "check") {
        return count(0) ? Report_Problems(out) : (out << "refused: " << error << "\n", e_Status::Refused);
    } else if (c == "play") {
        return count(0) ? Play_With_Bot(out) : (out << "refused: " << error << "\n", e_Status::Refused);
    } else if (c == "save") {
        return count(0) ? Save(out) : (out << "refused: " << error << "\n", e_Status::Refused);
    } else if (c == "print") {
        // A wrong count or a failed write leaves `done` false and ends in the common refusal, with
        // `error` already filled.
        if (!count(0)) {
        } else if (const std::string text = Text(error); !text.empty()) {
            out << text;
            return e_Status::Ok;
        }
    } else {
        error = "unknown command \"" + eng::Log_Text::Escaped(c) + "\"";
    }
    if (!done) {
        if (c == "hand")
            Refresh();  // a bend that was refused leaves the bench as the design has it
        out << "refused: " << line << ": " << error << "\n";
        return e_Status::Refused;
    }
    // The next "hand" bends the bench's shape, so the bench must follow each accepted edit before
    // another command runs.
    Refresh();
    return e_Status::Ok;
}

}  // namespace neon
