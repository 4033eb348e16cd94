#pragma once

#include <string>
#include <string_view>

namespace zelk {

// A name in a message, in the double quotes the program's messages put around names.
inline std::string quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

} // namespace zelk
