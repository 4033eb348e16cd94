#include "gametable/GameTableCopier.h"

#include "gametable/ByteOrder.h"
#include "gametable/JalvoUtils.h"
#include "platform/IoError.h"

#include <limits>
#include <string>

namespace zelk {
namespace {

std::string cellHeader(CellType type, std::uint32_t value) {
    return static_cast<char>(type) + byteorder::littleEndian32Bytes(value);
}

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
    output_.write(cellHeader(CellType::Integer, value));
}

void GameTableCopier::WriteFloatCell(double value) {
    std::string cell(1, static_cast<char>(CellType::Float));
    cell += EncodeSingle(value);
    output_.write(cell);
}

void GameTableCopier::WriteTextCell(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw IoError("Text of " + std::to_string(text.size()) +
                      " bytes does not fit a table cell (" + output_.path() + ")");
    }
    std::string cell = cellHeader(CellType::Text, static_cast<std::uint32_t>(text.size()));
    if (!text.empty()) {
        cell += text;
        cell += '\0';
    }
    output_.write(cell);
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
