#pragma once

#include "platform/NativeFiles.h"

#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The lines of the undo folder's files: a title, then fields split by tabs, the key first.
namespace zelk::recordlines {

inline constexpr const char* kLineEnd = "\r\n";

void addLine(std::string& text, std::initializer_list<std::string_view> fields);
// Names with a line break cannot stand on a line; the undo leaves such a car where it is.
bool fitsOnALine(const std::string& name);
void addNames(std::string& text, std::string_view key, const std::vector<std::string>& names);
// Splits off the text up to the next tab; false when there is none.
bool takeField(std::string_view& rest, std::string_view& field);

template <typename Number> bool readNumber(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The lines after the title, split at their first tab into key and the rest.
template <typename Take>
bool readLines(const std::vector<std::string>& lines, const char* title, Take take) {
    if (lines.empty() || lines.front() != title) {
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view rest = lines[i];
        std::string_view key;
        if (!takeField(rest, key) || !take(key, rest)) {
            return false;
        }
    }
    return true;
}

// "<key>\t<size>\t<modified>\t<path>": the stamp of the file at a path in the game folder.
bool readStampLine(std::string_view rest, std::string& path, native::FileStamp& stamp);
void addStampLine(std::string& text, std::string_view key, const std::string& path,
                  const native::FileStamp& stamp);

} // namespace zelk::recordlines
