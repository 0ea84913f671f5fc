// Fuzzes the level editor's reader: any text is a level or a refusal that says why, and a level
// it reads is written as a file that reads back to the same level and the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "backends/headless/Headless_Platform.h"
#include "editor/Level_Design.h"
#include "editor/Level_File.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene_Manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and never destroyed, as in the scene reader's target.
    static eng::Headless_Platform& platform = *new eng::Headless_Platform;
    static eng::Engine& engine = *new eng::Engine(platform, eng::Engine_Config{NEON_SOURCE_DIR "/content"});
    static neon::Level_File& file = *new neon::Level_File(engine);

    const std::string text(reinterpret_cast<const char*>(data), size);
    neon::Level_Design design;
    std::string error;
    if (file.Load_Text(text, "fuzz.json", design, error)) {
        std::string written;
        // A level read is one the loader took, so writing it must succeed and read back.
        if (!file.Write_Text(design, written, error))
            std::abort();
        neon::Level_Design again;
        std::string rewritten;
        if (!file.Load_Text(written, "written.json", again, error) ||
            !file.Write_Text(again, rewritten, error))
            std::abort();
        // Numbers are written with the digits that read back to themselves: the second file is
        // the first, and so is the level (the guide is what a loaded tube works on).
        if (rewritten != written || !(again == design))
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    engine.Tick(1.0f / 60);  // the scratch scenes go with the engine's next scene phase
    return 0;
}
