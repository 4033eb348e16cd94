/*
 * Writes and parses the tab-separated record lines. The writers append to a text the caller owns,
 * while the parsers eat a view from the front, so each call to takeField leaves the rest ready for
 * the next. A name or path holding a line break is left out without a word to the caller.
 */
#include "save/RecordLines.h"

#include "save/UndoRecord.h"

namespace zelk::recordlines {

void addLine(std::string& text, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (const std::string_view field : fields) {
        text += first ? "" : "\t";
        text += field;
        first = false;
    }
    text += kLineEnd;
}

bool fitsOnALine(const std::string& name) {
    return name.find_first_of("\r\n") == std::string::npos;
}

void addNames(std::string& text, std::string_view key, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (fitsOnALine(name)) {
            addLine(text, {key, name});
        }
    }
}

// From "12\tabc" the field becomes "12" and the rest "abc"; without a tab both stay untouched.
bool takeField(std::string_view& rest, std::string_view& field) {
    const std::size_t tab = rest.find('\t');
    if (tab == std::string_view::npos) {
        return false;
    }
    field = rest.substr(0, tab);
    rest.remove_prefix(tab + 1);
    return true;
}

bool readStampLine(std::string_view rest, std::string& path, native::FileStamp& stamp) {
    std::string_view size;
    std::string_view modified;
    // The path comes last and is not split, so only two tabs are looked for. On false the stamp
    // may already be partly filled.
    if (!takeField(rest, size) || !takeField(rest, modified) || !readNumber(size, stamp.size) ||
        !readNumber(modified, stamp.modified) || !isPlainRelativePath(std::string(rest))) {
        return false;
    }
    path = rest;
    return true;
}

void addStampLine(std::string& text, std::string_view key, const std::string& path,
                  const native::FileStamp& stamp) {
    if (fitsOnALine(path)) {
        addLine(text, {key, std::to_string(stamp.size), std::to_string(stamp.modified), path});
    }
}

} // namespace zelk::recordlines
