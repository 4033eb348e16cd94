/*
 * Reads a game table file strictly forward, one piece per call: a header, a column definition or a
 * cell. Each Read method empties piece_ and then gathers in it the raw bytes it consumes, which is
 * what lets a copier write the piece back unchanged. The counts returned by one call tell the
 * caller how many pieces of the next kind follow; nothing here checks the order.
 * SkipNonTextCells() is the fast path past cells, and leaves piece_ empty.
 */
#include "gametable/GameTableReader.h"

#include "gametable/ByteOrder.h"
#include "platform/FileSystem.h"
#include "platform/IoError.h"

namespace zelk {
namespace {

constexpr std::size_t kFileHeaderSize = 33;
constexpr std::size_t kTableHeaderSize = 33;
constexpr std::size_t kColumnKindSize = 12;
constexpr std::size_t kNameListEntryHeaderSize = 4;
constexpr std::size_t kColumnNameSize = 16;
constexpr std::size_t kColumnInfoSize = 13;
constexpr std::size_t kColumnTextSize = 8;
constexpr int kColumnTextRecords = 3;
constexpr std::size_t kCellHeaderSize = 5;
constexpr std::uint8_t kKindWithoutNameList = 0x4E; // 'N'

using byteorder::byteAt;

int word(std::string_view bytes, std::size_t i) {
    return byteorder::littleEndian16(bytes, i);
}

} // namespace

GameTableReader::GameTableReader(FileSystem& files, const std::string& path)
    : input_(files.openRead(path)) {}

// The view points into piece_, and the next read may move those bytes. Take what is needed from it
// before reading on.
std::string_view GameTableReader::readBytes(std::size_t count) {
    const std::size_t at = piece_.size();
    input_.readAppending(piece_, count);
    return std::string_view(piece_).substr(at);
}

// A text is followed by one more byte, which is read but not returned. A text of length 0 has no
// such byte, so nothing is read.
std::string GameTableReader::readText(std::size_t length) {
    if (length == 0) {
        return {};
    }
    return std::string(readBytes(length + 1).substr(0, length));
}

int GameTableReader::ReadFileHeader() {
    piece_.clear();
    return byteAt(readBytes(kFileHeaderSize), 8);
}

TableHeader GameTableReader::ReadTableHeader() {
    piece_.clear();
    const std::string_view header = readBytes(kTableHeaderSize);
    TableHeader table;
    table.columnCount = word(header, 8);
    const std::size_t nameLength = byteAt(header, 29);
    table.name = readText(nameLength);
    return table;
}

ColumnDefinition GameTableReader::ReadColumnDefinition() {
    piece_.clear();
    ColumnDefinition column;
    const std::string_view kind = readBytes(kColumnKindSize);
    column.cellCount = word(kind, 8);
    column.kindN = byteAt(kind, 0) == kKindWithoutNameList;
    if (!column.kindN) {
        // Read before the list: a read may move the bytes kind views.
        const int entries = byteAt(kind, 4);
        const std::size_t firstLength = byteAt(kind, 8);
        // Bytes 8 to 11 of the kind record already serve as the first entry's header, so only
        // later entries read their own. Unlike in readText(), a name of length 0 still takes its
        // one closing byte.
        for (int k = 1; k <= entries; ++k) {
            const std::size_t length =
                k == 1 ? firstLength : byteAt(readBytes(kNameListEntryHeaderSize), 0);
            readBytes(length + 1);
        }
        // A second kind record follows the list, and its count replaces the one taken from byte 8
        // above, which was part of the list.
        column.cellCount = word(readBytes(kColumnKindSize), 8);
    }
    column.name = readText(byteAt(readBytes(kColumnNameSize), 12));
    // These texts are read only to reach the end of the definition and to have their bytes in
    // piece_.
    readText(byteAt(readBytes(kColumnInfoSize), 9));
    for (int i = 0; i < kColumnTextRecords; ++i) {
        readText(byteAt(readBytes(kColumnTextSize), 4));
    }
    return column;
}

Cell GameTableReader::ReadCell() {
    piece_.clear();
    const std::string_view header = readBytes(kCellHeaderSize);
    Cell cell;
    cell.type = byteAt(header, 0);
    cell.lowWord = byteorder::littleEndian16(header, 1);
    for (std::size_t i = 0; i < cell.value.size(); ++i) {
        cell.value[i] = byteAt(header, i + 1);
    }
    if (cell.isText()) {
        // The length is the low half of the value: value bytes 05 00 make six more bytes follow,
        // five of text and the closing one.
        cell.text = readText(cell.lowWord);
    }
    return cell;
}

// May return less than count even when no text cell is next, so the caller reads one cell normally
// and carries on from there.
int GameTableReader::SkipNonTextCells(int count) {
    piece_.clear();
    int skipped = 0;
    while (skipped < count) {
        const std::string_view block = input_.buffered();
        if (block.empty()) {
            throw IoError::endOfFile(path()); // as ReadCell() would, after the same read
        }
        std::size_t at = 0;
        // Cells without text are exactly one header long, so fixed steps land on type bytes as
        // long as a whole header fits in the block.
        while (skipped < count && at + kCellHeaderSize <= block.size() &&
               byteAt(block, at) != static_cast<std::uint8_t>(CellType::Text)) {
            at += kCellHeaderSize;
            ++skipped;
        }
        input_.skipBuffered(at);
        const bool blockPassed = at + kCellHeaderSize > block.size();
        // With 12 bytes buffered, two cells pass and 2 bytes remain. When a round passes no cell,
        // at is 0 and the loop must end, or it would never advance.
        if (!blockPassed || at == 0) {
            break; // a text cell, all count passed, or a cell across two blocks
        }
    }
    return skipped;
}

} // namespace zelk
