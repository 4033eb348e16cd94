/*
 * Splits paths at their last separator and lists a folder's names in the game's order, using the
 * native layer's idea of a separator.
 */
#include "platform/FolderNames.h"

#include "platform/NativeFiles.h"

namespace zelk::folder_names {
namespace {

std::size_t lastSeparator(const std::string& path) {
    // Counts from one past the index, since an unsigned i cannot fall below 0; an empty path gives
    // npos.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (native::isSeparator(path[i - 1])) {
            return i - 1;
        }
    }
    return std::string::npos;
}

} // namespace

std::string parentOf(const std::string& path) {
    const auto slash = lastSeparator(path);
    if (slash == std::string::npos) {
        return ".";
    }
    // Keeps the root: "/a" gives "/", while "a/b" gives "a".
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> entryNames(const std::string& dir) {
    std::vector<std::string> names = native::namesQuietly(dir);
    sortAsListed(names, [](const std::string& name) -> const std::string& { return name; });
    return names;
}

} // namespace zelk::folder_names
