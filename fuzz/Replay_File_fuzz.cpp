// Fuzzes reading a recording: any bytes give a recording whose every value a replay can play
// (finite, in range, frames in order) or a refusal naming the line, and what it saved reads back.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Replay_File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("neon-replay-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "run.jsonl";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    neon::Replay_File replay;
    std::string error;
    if (!neon::Replay_File::Load(file.string(), replay, error)) {
        if (error.rfind(file.string(), 0) != 0 || error.size() > file.string().size() + 200)
            std::abort();  // a refusal names the file and stays short
        return 0;
    }
    if (!error.empty())
        std::abort();
    uint64_t previous = 0;
    for (size_t i = 0; i < replay.Frames.size(); ++i) {
        const neon::Replay_File::Frame& f = replay.Frames[i];
        if (i > 0 && f.Index <= previous)
            std::abort();
        previous = f.Index;
        if (!(std::isfinite(f.Dt) && f.Dt >= 0) || !std::isfinite(f.Real_Time))
            std::abort();
        for (const eng::Pointer_Event& e : f.Events)
            if (!(std::isfinite(e.Position.x) && std::isfinite(e.Position.y) && std::isfinite(e.Delta.x) &&
                  std::isfinite(e.Delta.y)))
                std::abort();
    }

    // The recorded save is what the replay starts from: every value kept reads back as recorded.
    const auto store = replay.Initial_Store();
    for (const neon::Replay_File::Saved_Value& v : replay.Saved) {
        if (!v.Value)
            continue;
        bool later = false;  // a key read again later holds the later value
        for (const auto& w : replay.Saved) later = later || (&w > &v && w.Key == v.Key && w.Value);
        if (later)
            continue;
        if (const int* n = std::get_if<int>(&*v.Value)) {
            if (store->Get_Int(v.Key) != *n)
                std::abort();
        } else if (store->Get_String(v.Key) != std::get<std::string>(*v.Value)) {
            std::abort();
        }
    }

    neon::Game_App_Config config;
    if (replay.Apply_To(config, dir, error)) {
        if (!replay.Header.Remote_Config.empty() && config.Remote_Config_Path.empty())
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
