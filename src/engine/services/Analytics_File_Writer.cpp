/*
 * Turns events into JSON lines and writes them to a file that is emptied on opening. Record opens
 * the file itself if Initialize has not run; failures leave a message in problem_ and add to
 * dropped_.
 */
#include "engine/services/Analytics_File_Writer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/services/Sqlite_Key_Value_Store.h"

namespace eng {

namespace fs = std::filesystem;

Analytics_File_Writer::~Analytics_File_Writer() {
    if (file_)
        std::fclose(file_);
}

fs::path Analytics_File_Writer::Default_Path(const App_Identity& app) {
    // Beside the saved game, in the user's data folder.
    return fs::path(Sqlite_Key_Value_Store::App_Folder(app)) / "analytics.jsonl";
}

void Analytics_File_Writer::Initialize() {
    if (opened_)
        return;
    // Set before the attempt, so a failed open is not retried for each event and a second
    // Initialize cannot empty a file already in use.
    opened_ = true;
    std::error_code ec;
    if (path_.has_parent_path())
        fs::create_directories(path_.parent_path(), ec);
    file_ = std::fopen(path_.string().c_str(), "wb");
    if (!file_)
        problem_ = "cannot write analytics file " + path_.string();
}

std::string Analytics_File_Writer::To_Json_Line(const Analytics_Event& event) {
    // ordered_json keeps insertion order, where plain json would sort the keys.
    nlohmann::ordered_json line;
    // Milliseconds are plenty, and keep the lines short and stable.
    line["time"] = std::round(event.Time * 1000.0) / 1000.0;
    line["channel"] = event.Channel;
    line["event"] = event.Name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.Parameters) params[key] = value;
    line["params"] = std::move(params);
    // Indent -1 keeps everything on one line; the replace handler substitutes invalid UTF-8, where
    // the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Analytics_File_Writer::Record(const Analytics_Event& event) {
    if (!opened_)
        Initialize();
    if (!file_) {
        ++dropped_;
        return;
    }
    const std::string line = To_Json_Line(event) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        ++dropped_;
        if (problem_.empty())
            problem_ = "cannot write analytics file " + path_.string();
    }
}

}  // namespace eng
