// Replay_File: a recording made by Input_Recorder, read back and played on the headless backend
// frame for frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Input_Recorder.h"
#include "engine/platform/Platform.h"
#include "engine/services/Key_Value_Store.h"

namespace eng {
class Headless_Platform;
}

namespace neon {

class Game_App;

class Replay_File {
public:
    struct Frame {
        uint64_t Index = 0;  // the engine's frame number when it was ticked
        float Dt = 0;        // the delta the frame was ticked with
        double Real_Time = 0;
        std::vector<eng::Pointer_Event> Events;
        std::vector<std::string> Presses;  // buttons clicked directly before the frame
        std::vector<std::string> Keys;     // keys that acted on the game before the frame
    };
    struct Saved_Value {
        std::string Key;
        std::optional<eng::Key_Value_Store::Value> Value;  // empty: the key was missing
    };

    Run_Header Header;
    std::vector<Frame> Frames;
    std::vector<Saved_Value> Saved;  // what the save held when the game first read each key
    bool Has_End = false;
    uint64_t End_Frames = 0;
    std::string End_Hash;  // the state hash the recording ended with

    // Reads a recording. False with `error` naming the line for a malformed or truncated file.
    static bool Load(const std::string& path, Replay_File& out, std::string& error);

    // True when the recording was made by `build` with `content` (see Build_Info); otherwise
    // false with `error` saying which differs, since such a replay would drift without a word.
    bool Matches(const std::string& build, const std::string& content, std::string& error) const;

    // Sets the seed, start level and settings of `config` to the recorded ones. A recorded remote
    // settings text is written to `scratch_dir` and read from there. The save is kept in memory:
    // the replay starts from the recording's values, and the player's save file is never opened.
    // False with `error` when the settings cannot be written.
    bool Apply_To(Game_App_Config& config, const std::filesystem::path& scratch_dir,
                  std::string& error) const;

    // A store holding what the recorded run's save held, for the replay to start from.
    std::unique_ptr<eng::Key_Value_Store> Initial_Store() const;

    // Ticks the app once per recorded frame with the recorded deltas, clock and input. False with
    // `error` when the run goes another way than the recording (a frame number or a press that no
    // longer fits).
    bool Play(Game_App& app, eng::Headless_Platform& platform, std::string& error) const;
};

}  // namespace neon
