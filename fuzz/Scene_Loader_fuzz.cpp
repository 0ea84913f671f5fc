// Fuzzes the scene reader with arbitrary text: it must build a whole scene or throw Load_Error
// and leave nothing behind, whatever the components and fields the text names. A scene it builds
// is written out, and that text must load and write again byte for byte (what the editor saves).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Load_Context.h"
#include "engine/scene/Scene_Loader.h"
#include "engine/scene/Scene_Manager.h"
#include "engine/scene/Scene_Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and never destroyed: tearing an engine down during exit would race the
    // destruction of other statics it uses.
    static eng::Headless_Platform& platform = *new eng::Headless_Platform;
    static eng::Engine& engine = *new eng::Engine(platform, eng::Engine_Config{NEON_SOURCE_DIR "/content"});
    static eng::Scene& scene = engine.Scenes().Create_Scene("Fuzz");

    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        engine.Loader().Load_Scene_Text(text, "scenes/fuzz.json", scene);
    } catch (const eng::Load_Error&) {
        if (scene.Root_Count() != 0)
            std::abort();  // a failed load must not leave objects behind
        return 0;
    }
    const auto clear = [&] {
        for (eng::Scene_Object* root : scene.Root_Objects()) engine.Destroy_Now(*root);
    };
    const std::string written = eng::Scene_Writer::Write(scene);
    clear();
    try {
        engine.Loader().Load_Scene_Text(written, "scenes/written.json", scene);
    } catch (const eng::Load_Error&) {
        std::abort();  // what the writer makes of a loaded scene always loads
    }
    if (eng::Scene_Writer::Write(scene) != written)
        std::abort();
    clear();
    engine.Loader().Release_Unused();
    return 0;
}
