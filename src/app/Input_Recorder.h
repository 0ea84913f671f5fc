// Input_Recorder: writes a run's input as JSON lines — every ticked frame with its deltas and pointer
// events, button presses made by scripts, keys that act on the game, and the saved values the game
// read — so that the headless runner can replay the run exactly (see Replay_File).
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Game_App.h"
#include "engine/platform/Platform.h"
#include "engine/services/Key_Value_Store.h"

namespace eng {
class Engine;
}

namespace neon {

// The words a recording uses for pointer events ("down", "drag", "up"), both ways.
const char* Pointer_Kind_Name(eng::Pointer_Event::Kind kind);
bool Parse_Pointer_Kind(const std::string& text, eng::Pointer_Event::Kind& out);

// JSON strings hold UTF-8 text only, but a saved string or a settings file may hold any bytes (a
// save edited by hand, a Latin-1 file). A recording writes such a text under its field's name with
// "_hex" added, as two hex digits a byte, so that it plays back byte for byte.
bool Is_Json_Text(const std::string& text);
std::string Hex_Bytes(const std::string& bytes);
// False when `hex` is not an even number of hex digits.
bool Parse_Hex_Bytes(const std::string& hex, std::string& bytes);

// What a run starts from, besides its input. Written as the first line of a recording.
struct Run_Header {
    std::string Build;    // the build that recorded (Build_Info::Version())
    std::string Content;  // fingerprint of the content folder (Build_Info::Content_Fingerprint)
    uint64_t Seed = 1;
    int Start_Level = -1;       // --level, or -1
    int Auto_Bend = -1;         // --autobend, or -1
    int Customers = -1;         // --customers, or -1
    std::string Ads = "watch";  // the advert policy (--ads)
    bool Advert_Cards = false;  // adverts shown as cards the player closes (the window's way)
    std::string Remote_Config;  // the text of a --remote-config file ("" = the content's own)

    // The header of a run started with `config`; false with `error` when its remote settings
    // file cannot be read.
    static bool Of(const Game_App_Config& config, Run_Header& out, std::string& error);
};

class Input_Recorder {
public:
    Input_Recorder();
    ~Input_Recorder();
    Input_Recorder(const Input_Recorder&) = delete;
    Input_Recorder& operator=(const Input_Recorder&) = delete;

    // Opens `path` for writing and writes the header line. False with `error` when it cannot.
    bool Open(const std::string& path, const Run_Header& header, std::string& error);

    // The platform the engine must be given: it forwards to `inner` and records what is polled.
    eng::Platform& Wrap(eng::Platform& inner);
    // Call once the engine exists: each polled frame is stamped with the engine's frame and time.
    void Attach(eng::Engine& engine) { engine_ = &engine; }
    // Wraps the save store so that every saved value the game reads is recorded once.
    std::unique_ptr<eng::Key_Value_Store> Wrap_Store(std::unique_ptr<eng::Key_Value_Store> inner);

    // A button clicked directly (a script's press line), acting at the next frame's start.
    void Press(const std::string& path);
    // A key that acts on the game ("pause", "resume", "mute", "unmute"), at the next frame.
    void Key(const std::string& action);
    // Writes the closing line with the number of frames and the final state hash.
    void Finish(uint64_t frames, const std::string& hash);

    bool Is_Open() const { return out_.is_open(); }

private:
    class Platform_Tap;
    class Store_Tap;

    void Write_Frame(const std::vector<eng::Pointer_Event>& events);
    void Write_Read(const std::string& key, const eng::Key_Value_Store& store);
    void Write_Line(const std::string& line);

    std::ofstream out_;
    std::unique_ptr<Platform_Tap> platform_;
    eng::Engine* engine_ = nullptr;
    std::vector<std::string> pending_presses_;
    std::vector<std::string> pending_keys_;
    std::set<std::string> read_keys_;     // keys whose first value is recorded
    std::set<std::string> written_keys_;  // keys this run saved: later reads are its own values
};

}  // namespace neon
