#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace zelk {

// Letter case as the game folds it in names: a-z only, every other byte as it is.
inline char toAsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string toAsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = toAsciiUpper(c);
    }
    return upper;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return toAsciiUpper(x) == toAsciiUpper(y); });
}

} // namespace zelk
