// Level_Session: one level open in the editor — its design, undo history, checks, bench and file — and the
// editor's commands as text lines, shared by the desktop editor and the headless runner's scripts.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Game_App.h"
#include "editor/Level_Bench.h"
#include "editor/Level_Checks.h"
#include "editor/Level_Editor.h"
#include "editor/Level_File.h"

namespace neon {

class Level_Session {
public:
    // Outcome of one command.
    enum class e_Status {
        Ok,
        Refused,    // a bad command or an edit that cannot be made (nothing changed)
        Problems,   // the level breaks a rule (check, or a save refused for it)
        Bot_Failed  // the bot did not complete the level
    };

    // `app` is a started game on its main scene (its camera, settings and workshop); it is not
    // ticked by the session. `config` is the game's settings, for the bot's trial games.
    Level_Session(Game_App& app, Game_App_Config config, float dt);
    ~Level_Session();

    // Opens level `name`: its file if there is one (a new, empty level otherwise). False with
    // `error` for a bad name or a file that is not a loadable level.
    bool Open(const std::string& name, std::string& error);

    // One command line (see Help()); what it reports goes to `out`, one line each.
    e_Status Execute(const std::string& line, std::ostream& out);
    // The command lines, one per line.
    static const char* Help();

    const std::string& Name() const { return name_; }
    bool Is_New() const { return is_new_; }
    Level_Editor& Editor() { return editor_; }
    Level_Bench& Bench() { return *bench_; }
    const Level_Checks& Checks() const { return *checks_; }
    std::vector<Level_Problem> Problems() const { return checks_->Run(editor_.Design()); }
    // The level's file text as it would be saved now ("" with `error` when it cannot be written).
    std::string Text(std::string& error);
    // Puts the bench in step with the design (after an edit made through Editor()).
    void Refresh();

    // The workshop's plugs and the wall materials a level may pick ("" first: none).
    const std::vector<std::string>& Plug_Choices() const { return plug_choices_; }
    const std::vector<std::string>& Background_Choices() const { return background_choices_; }

    // The bot plays the level as it stands; reports its line to `out`.
    e_Status Play_With_Bot(std::ostream& out);
    // Saves after the checks pass and, for a level that has no file yet, once the bot completes it.
    e_Status Save(std::ostream& out);

private:
    e_Status Report_Problems(std::ostream& out);

    Game_App& app_;
    Game_App_Config config_;
    float dt_;
    Level_File file_;
    Level_Editor editor_;
    std::unique_ptr<Level_Checks> checks_;
    std::unique_ptr<Level_Bench> bench_;
    std::vector<std::string> plug_choices_, background_choices_;
    std::string name_;
    bool is_new_ = false;
};

}  // namespace neon
