/*
 * Reads a file block by block into one string, then cuts it into lines, so the whole text is in
 * memory before the first line is split off.
 */
#include "platform/TextLines.h"

namespace zelk {

std::string readWholeText(FileSystem& files, const std::string& path) {
    InputFile input = files.openRead(path);
    std::string text;
    for (std::string block = input.readSome(kFileBlockSize); !block.empty();
         block = input.readSome(kFileBlockSize)) {
        text += block;
    }
    return text;
}

std::vector<std::string> readTextLines(FileSystem& files, const std::string& path) {
    const std::string text = readWholeText(files, path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line end adds no empty line, while one in the middle does: "a\r\n\nb" gives "a", ""
    // and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        // Without a last '\n' this passes the text's size, which ends the loop.
        start = end + 1;
    }
    return lines;
}

} // namespace zelk
