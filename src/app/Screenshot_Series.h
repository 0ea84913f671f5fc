// Screenshot_Series: which frames a run saves as pictures, and under which numbered names.
#pragma once

#include <filesystem>
#include <string>

namespace neon {

class Screenshot_Series {
public:
    // Every `every`-th frame (frames counted from 1) goes to `folder`; `every` <= 0 saves none.
    Screenshot_Series(int every, std::filesystem::path folder) : every_(every), folder_(std::move(folder)) {}

    bool Active() const { return every_ > 0; }
    // Creates the folder (and its parents) if needed; false with `error` when it cannot.
    bool Prepare(std::string& error) const;
    // Whether frame `frame` (1, 2, ...) is one to save.
    bool Due(long long frame) const { return every_ > 0 && frame > 0 && frame % every_ == 0; }
    // folder/frame_000030.png: the frame's number, zero-padded so the names sort in play order.
    std::filesystem::path Path_For(long long frame) const;

private:
    int every_;
    std::filesystem::path folder_;
};

}  // namespace neon
