#pragma once

#include "platform/ByteFiles.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelk {

class FileSystem;

struct TableHeader {
    int columnCount = 0;
    std::string name;
};

struct ColumnDefinition {
    int cellCount = 0;
    std::string name;
    bool kindN = true; // kind 'N': the cell count stands in the first column kind record
};

enum class CellType : std::uint8_t { Integer = 1, Float = 2, Text = 16 };

struct Cell {
    std::uint8_t type = 0;
    std::uint16_t lowWord = 0;
    std::array<std::uint8_t, 4> value{};
    std::string text; // type 16 only; may hold zero bytes

    bool isText() const { return type == static_cast<std::uint8_t>(CellType::Text); }
};

// Sequential reader of a game table file. The pieces must be read in file order; a caller may
// stop after any cell. Texts have no length limit beyond their length fields. A file that ends
// early is an IoError.
class GameTableReader {
public:
    // Open: the file is opened read-only.
    GameTableReader(FileSystem& files, const std::string& path);
    explicit GameTableReader(InputFile input) : input_(std::move(input)) {}

    int ReadFileHeader();
    // Column count from bytes 8 and 9 of the header, as 16 bits.
    TableHeader ReadTableHeader();
    ColumnDefinition ReadColumnDefinition();
    Cell ReadCell();
    // Passes up to count cells that hold no text, stopping before a text cell or a cell that
    // spans two blocks (for ReadCell() to read); gives how many it passed.
    int SkipNonTextCells(int count);

    // The bytes of the piece read last, exactly as they stand in the file.
    const std::string& lastPiece() const { return piece_; }
    const std::string& path() const { return input_.path(); }

private:
    // The bytes read, as they now stand at the end of the piece: valid until the next read.
    std::string_view readBytes(std::size_t count);
    // A text whose length byte came before it: length bytes and a terminator, nothing if 0.
    std::string readText(std::size_t length);

    InputFile input_;
    std::string piece_;
};

} // namespace zelk
