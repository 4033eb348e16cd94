/*
 * Copies a game table file piece by piece and lets the caller drop, change or add cells on the
 * way. Each copying method has the reader parse one piece, then writes the raw bytes the reader
 * kept, so fields nobody interprets survive unchanged. Reader and output advance together, and the
 * calls must follow the file's order: file header, then for each table its header and, column by
 * column, the definition and its cells. Added cells are not counted here; the caller announces
 * them beforehand through newCellCount.
 */
#include "gametable/GameTableCopier.h"

#include "gametable/ByteOrder.h"
#include "gametable/JalvoUtils.h"
#include "platform/IoError.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace zelk {
namespace {

constexpr std::size_t kCellHeaderSize = 5;

// Built on the stack: rewriters write a hundred thousand cells per file.
class CellHeader {
public:
    // The type byte, then the value lowest byte first: 300 is stored as 2C 01 00 00.
    CellHeader(CellType type, std::uint32_t value) {
        bytes_[0] = static_cast<char>(type);
        byteorder::putLittleEndian32(bytes_.data() + 1, value);
    }
    std::string_view bytes() const { return {bytes_.data(), bytes_.size()}; }

private:
    std::array<char, kCellHeaderSize> bytes_{};
};

} // namespace

GameTableCopier::GameTableCopier(GameTableReader& input, OutputFile& output)
    : input_(input), output_(output) {}

int GameTableCopier::CopyFileHeader() {
    const int tables = input_.ReadFileHeader();
    output_.write(input_.lastPiece());
    return tables;
}

TableHeader GameTableCopier::CopyTableHeader() {
    TableHeader table = input_.ReadTableHeader();
    output_.write(input_.lastPiece());
    return table;
}

ColumnDefinition GameTableCopier::CopyColumnDefinition(std::optional<std::uint16_t> newCellCount) {
    ColumnDefinition column = input_.ReadColumnDefinition();
    std::string bytes = input_.lastPiece();
    if (newCellCount) {
        // Only a kind 'N' record has its count here. In other kinds byte 8 is the length of the
        // first list name, and the count follows the list.
        byteorder::putLittleEndian16(bytes, 8, *newCellCount);
    }
    output_.write(bytes);
    return column;
}

Cell GameTableCopier::CopyCell() {
    Cell cell = input_.ReadCell();
    output_.write(input_.lastPiece());
    return cell;
}

Cell GameTableCopier::SkipCell() {
    return input_.ReadCell();
}

// The stored length comes from cell.value, not from cell.text; lowWord only decides whether text
// follows. A caller that changes the text must keep all three in step.
void GameTableCopier::WriteCell(const Cell& cell) {
    std::string bytes(1, static_cast<char>(cell.type));
    bytes.append(cell.value.begin(), cell.value.end());
    if (cell.isText() && cell.lowWord > 0) {
        bytes += cell.text;
        bytes += '\0';
    }
    output_.write(bytes);
}

void GameTableCopier::WriteIntegerCell(std::uint32_t value) {
    output_.write(CellHeader(CellType::Integer, value).bytes());
}

void GameTableCopier::WriteFloatCell(double value) {
    WriteFloatCells(value, 1);
}

void GameTableCopier::WriteIntegerCells(std::uint32_t value, int count) {
    writeRepeated(CellHeader(CellType::Integer, value).bytes(), count);
}

void GameTableCopier::WriteFloatCells(double value, int count) {
    std::string cell(1, static_cast<char>(CellType::Float));
    cell += EncodeSingle(value);
    writeRepeated(cell, count);
}

void GameTableCopier::writeRepeated(std::string_view cell, int count) {
    if (count <= 0) {
        return;
    }
    // A negative count must not get this far: the cast would turn it into a huge size.
    const std::size_t size = cell.size() * static_cast<std::size_t>(count);
    std::string cells(cell);
    cells.reserve(size);
    // Doubling: a few copies, not one a cell. The room is reserved, so the bytes copied from
    // stay where they are.
    while (cells.size() < size) {
        // The last step takes only what is missing: five cells of 5 bytes grow from 5 to 10, 20
        // and then 25 bytes.
        cells.append(cells, 0, std::min(cells.size(), size - cells.size()));
    }
    output_.write(cells);
}

void GameTableCopier::WriteTextCell(std::string_view text) {
    // Checked before the header is written, so a refused text leaves no half cell in the output.
    if (text.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw Refusal("Text of " + std::to_string(text.size()) +
                      " bytes does not fit a table cell (" + output_.path() + ")");
    }
    output_.write(CellHeader(CellType::Text, static_cast<std::uint32_t>(text.size())).bytes());
    if (!text.empty()) {
        output_.write(text);
        // The length is given because a view made from the bare literal would be empty.
        output_.write(std::string_view("\0", 1));
    }
}

void copyGameTable(GameTableReader& input, OutputFile& output) {
    GameTableCopier copier(input, output);
    const int tables = copier.CopyFileHeader();
    for (int t = 1; t <= tables; ++t) {
        const int columns = copier.CopyTableHeader().columnCount;
        for (int c = 1; c <= columns; ++c) {
            const int cells = copier.CopyColumnDefinition().cellCount;
            for (int r = 1; r <= cells; ++r) {
                copier.CopyCell();
            }
        }
    }
}

} // namespace zelk
