/*
 * Tests what stands at a path by the kind of the entry itself, so that a link counts as a link and
 * not as what it leads to.
 */
#include "platform/PathsInside.h"

#include "platform/NativeFiles.h"

#include <string_view>

namespace zelk {

bool staysInside(const std::string& root, const std::string& relative, EndsAt end) {
    std::string path = root;
    std::string_view rest = relative;
    for (;;) {
        // For "a/b.txt" the first pass tests root/a and the second root/a/b.txt; with no slash
        // left, substr() takes the whole rest.
        const std::size_t slash = rest.find('/');
        path += '/';
        path += rest.substr(0, slash);
        const native::Kind kind = native::entryKindOf(path);
        if (slash == std::string_view::npos) {
            return kind == native::Kind::Missing ||
                   kind == (end == EndsAt::File ? native::Kind::File : native::Kind::Folder);
        }
        if (kind == native::Kind::Missing) {
            return true; // nothing below it either
        }
        // A link to a folder ends the walk here too, being Kind::Link.
        if (kind != native::Kind::Folder) {
            return false;
        }
        rest.remove_prefix(slash + 1);
    }
}

bool isPlainFile(const std::string& path) {
    return native::entryKindOf(path) == native::Kind::File;
}

} // namespace zelk
