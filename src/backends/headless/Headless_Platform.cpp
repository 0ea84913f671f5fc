/*
 * Opens SQLite-backed stores for a run without a window, and hands over the injected pointer
 * events when the input is polled.
 */
#include "backends/headless/Headless_Platform.h"

#include "engine/services/Sqlite_Key_Value_Store.h"

namespace eng {

std::unique_ptr<Key_Value_Store> Headless_Platform::Open_Store(const std::string& location,
                                                               const App_Identity& app) {
    return Sqlite_Key_Value_Store::Open_Location(location, app);
}

void Headless_Platform::Poll_Input(std::vector<Pointer_Event>& out) { Drain(out); }

}  // namespace eng
