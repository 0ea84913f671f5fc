// App_Identity: what the app calls itself where it keeps the player's data; the engine assumes no name.
#pragma once

#include <string>

namespace eng {

struct App_Identity {
    // The app's name on disk: its folder in the user's data home (the save, analytics files) and the
    // prefix of its items in a browser's storage. A plain folder name: no separators, not "." or "..".
    std::string Name;
    // Where the app's files go instead of "<data home>/<Name>" ("": the platform's rule).
    std::string Data_Folder;
};

}  // namespace eng
