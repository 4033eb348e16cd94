#pragma once

#include <string>

namespace zelk {

struct ProfileEntry {
    std::string folder{};
    bool ticked = false; // rewritten by the save; named in the settings file at start-up
};

} // namespace zelk
