#pragma once

#include <string>

namespace zelk::fixtures {

// A game path written with "/" as the messages of this system show it: Windows players read
// "FrontEnd\QX.ds", Linux players "FrontEnd/QX.ds".
inline std::string shown(std::string path) {
#ifdef _WIN32
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
#endif
    return path;
}

} // namespace zelk::fixtures
