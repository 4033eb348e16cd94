#pragma once

#include <string>
#include <vector>

namespace zelk {

struct SelectionPreset {
    std::string name;
    std::vector<std::string> members; // car folder names, compared ignoring a-z case

    int memberCount() const { return static_cast<int>(members.size()); }
};

} // namespace zelk
