// Fuzzes the scene reader with arbitrary text: it must build a whole scene or throw Load_Error
// and leave nothing behind, whatever the components and fields the text names.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "backends/headless/Headless_Platform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Load_Context.h"
#include "engine/scene/Scene_Loader.h"
#include "engine/scene/Scene_Manager.h"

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
    for (eng::Scene_Object* root : scene.Root_Objects()) engine.Destroy_Now(*root);
    engine.Loader().Release_Unused();
    return 0;
}
