// Fuzzes opening a save file: any bytes must give a usable store or an unhealthy one that
// leaves the file exactly as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/Sqlite_Key_Value_Store.h"

namespace {

std::string Read_All(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    // Memory-backed when possible: every healthy save syncs to disk, which would slow the run a lot.
    static const fs::path dir =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("neon-kv-fuzz-" + std::to_string(::getpid()));
    const fs::path file = dir / "save.db";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    {
        eng::Sqlite_Key_Value_Store store(file.string(), 0);
        (void)store.Get_Int("Level");
        (void)store.Get_String("Items_Data");
        if (!store.Is_Healthy()) {
            if (store.Problem().empty() || store.Save({{"Level", 1}}) || store.Has_Key("Level"))
                std::abort();
            if (Read_All(file) != bytes)
                std::abort();  // a save we could not read is never touched
            // Kept aside byte for byte, and a fresh file takes saves that read back.
            std::string kept_as;
            if (store.Is_Untrusted()) {
                if (!store.Set_Aside(kept_as) || Read_All(kept_as) != bytes || !store.Is_Healthy() ||
                    !store.Save({{"Level", 2}}))
                    std::abort();
                eng::Sqlite_Key_Value_Store reopened(file.string(), 0);
                if (reopened.Get_Int("Level") != 2)
                    std::abort();
            }
        } else if (store.Save({{"Level", 7}, {"Items_Data", std::string("Heater>3")}})) {
            // A save reported done reads back: from this store, and from the file opened anew.
            if (store.Get_Int("Level") != 7)
                std::abort();
            eng::Sqlite_Key_Value_Store reopened(file.string(), 0);
            if (!reopened.Is_Healthy() || reopened.Get_Int("Level") != 7 ||
                reopened.Get_String("Items_Data") != "Heater>3")
                std::abort();
        } else if (store.Is_Healthy() && !store.Is_Read_Only() && store.Problem().empty()) {
            std::abort();  // a refused save always says why
        }
    }
    fs::remove_all(dir);
    return 0;
}
