// Level_File: a level scene read into a Level_Design and written back through the engine's scene loader and writer.
#pragma once

#include <filesystem>
#include <string>

#include "editor/Level_Design.h"

namespace eng {
class Engine;
}

namespace neon {

class Level_File {
public:
    // `engine` builds the scratch scenes (nothing in them wakes); its content root holds the levels.
    explicit Level_File(eng::Engine& engine);

    // A name the editor reads and writes: 1 to 64 letters, digits, '_' or '-' (so it names a file
    // inside content/scenes/ and nothing else).
    static bool Is_Level_Name(const std::string& name);
    // content/scenes/<name>.json of the engine's content folder.
    std::filesystem::path Path_Of(const std::string& name) const;
    bool Exists(const std::string& name) const;

    // Reads level `name` through the scene loader, so a level that would not load in the game
    // is refused here too. False with `error` naming the file and the place.
    bool Load(const std::string& name, Level_Design& out, std::string& error);
    // The same from scene text; `label` names it in messages.
    bool Load_Text(const std::string& text, const std::string& label, Level_Design& out, std::string& error);

    // The file text of `design`: its scene document built by the scene loader and written by the
    // scene writer, so what is saved is exactly what the game will load. False with `error` when
    // the loader refuses it (an unknown plug material, for one).
    bool Write_Text(const Level_Design& design, std::string& text, std::string& error);
    // Writes `text` to level `name` whole or not at all (a temporary file renamed over it).
    bool Save_Text(const std::string& name, const std::string& text, std::string& error);

private:
    eng::Engine& engine_;
    int scratch_ = 0;  // numbers the scratch scenes
};

}  // namespace neon
