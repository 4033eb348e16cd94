#pragma once

#include <string>
#include <vector>

namespace zelk {

struct SelectionPreset {
    std::string name{};                 // as read from the settings file
    std::string caption{};              // the caption of its button, which the settings file saves
    std::vector<std::string> members{}; // car folder names, compared ignoring a-z case

    int memberCount() const { return static_cast<int>(members.size()); }
};

} // namespace zelk
