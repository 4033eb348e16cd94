/*
 * Appends a counted block of names to a review's text; two names under "Cars" start with "Cars
 * (2):".
 */
#include "save/ReviewText.h"

namespace zelk {

void listNames(std::string& text, const std::string& heading,
               const std::vector<std::string>& names) {
    if (names.empty()) {
        return;
    }
    text += heading + " (" + std::to_string(names.size()) + "):\n";
    for (const std::string& name : names) {
        text += "  " + name + "\n";
    }
}

} // namespace zelk
