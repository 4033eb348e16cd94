#pragma once

#include "platform/FileSystem.h"

#include <string>
#include <vector>

namespace zelk {

// The lines of a text file without their line ends (CR LF or LF).
std::vector<std::string> readTextLines(FileSystem& files, const std::string& path);
// The whole of a file, for a caller that looks at a few of many lines.
std::string readWholeText(FileSystem& files, const std::string& path);

// Reads lines one by one; past the end every read gives an empty line.
class TextLines {
public:
    explicit TextLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    bool atEnd() const { return next_ >= lines_.size(); }
    std::string next() { return atEnd() ? std::string() : lines_[next_++]; }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

} // namespace zelk
