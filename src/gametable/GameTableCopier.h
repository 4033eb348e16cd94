#pragma once

#include "gametable/GameTableReader.h"
#include "platform/ByteFiles.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelk {

// The copying walk: each Copy primitive reads one piece and writes exactly the bytes read;
// the Write primitives add new cells. The caller closes the output.
class GameTableCopier {
public:
    GameTableCopier(GameTableReader& input, OutputFile& output);

    int CopyFileHeader();
    TableHeader CopyTableHeader();
    // With newCellCount, bytes 8 and 9 of the first column kind record carry it instead (only
    // meaningful for columns of kind 'N'). Gives the cell count read from the input.
    ColumnDefinition CopyColumnDefinition(std::optional<std::uint16_t> newCellCount = {});
    Cell CopyCell();
    Cell SkipCell();
    // GameTableReader::SkipNonTextCells: nothing written.
    int SkipNonTextCells(int count) { return input_.SkipNonTextCells(count); }
    // Writes a cell read before, as it stood or as the caller changed it: its type, its four
    // value bytes and, for a text cell of non-zero length, the text and a zero byte.
    void WriteCell(const Cell& cell);
    void WriteIntegerCell(std::uint32_t value);
    void WriteFloatCell(double value);
    // count cells of one value in one write, as count calls of the above would write them: a
    // career gets one for each add-on car and track in each column.
    void WriteIntegerCells(std::uint32_t value, int count);
    void WriteFloatCells(double value, int count);
    // Texts longer than the 16-bit length of a cell are refused with an IoError.
    void WriteTextCell(std::string_view text);

private:
    void writeRepeated(std::string_view cell, int count);

    GameTableReader& input_;
    OutputFile& output_;
};

// Copies a whole file unchanged, up to the last cell of its last table.
void copyGameTable(GameTableReader& input, OutputFile& output);

} // namespace zelk
