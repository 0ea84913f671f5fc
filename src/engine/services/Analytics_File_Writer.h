// Analytics_File_Writer: writes each analytics event as one JSON line to a file, at once.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/App_Identity.h"
#include "engine/services/Analytics_Sink.h"

namespace eng {

// The file is created (or emptied) by Initialize. Each line is a JSON object:
//   {"time":1.25,"channel":"event","event":"level_started","params":{"level":"Level000",...}}
// with the time in seconds rounded to milliseconds and the parameters in their given order. Lines
// are flushed as they are written, so a crash loses none. A file that cannot be written is
// reported once in Problem() and its events are counted in Dropped().
class Analytics_File_Writer final : public Analytics_Sink {
public:
    explicit Analytics_File_Writer(std::filesystem::path path) : path_(std::move(path)) {}
    ~Analytics_File_Writer() override;
    Analytics_File_Writer(const Analytics_File_Writer&) = delete;
    Analytics_File_Writer& operator=(const Analytics_File_Writer&) = delete;

    void Initialize() override;
    void Record(const Analytics_Event& event) override;

    const std::filesystem::path& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }
    size_t Dropped() const { return dropped_; }

    // The line written for `event`, without its newline.
    static std::string To_Json_Line(const Analytics_Event& event);
    // analytics.jsonl in `app`'s folder, beside the save file (Sqlite_Key_Value_Store::App_Folder).
    static std::filesystem::path Default_Path(const App_Identity& app);

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool opened_ = false;
    std::string problem_;
    size_t dropped_ = 0;
};

}  // namespace eng
