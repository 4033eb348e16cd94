// The walk of a game table file: every cell comes with its row in order, and a text cell
// carries exactly the bytes its length field announces.
#include "FuzzSupport.h"
#include "gametable/GameTableWalk.h"
#include "platform/IoError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelk;
    const std::string path = fuzz::writeInput("table", data, size);
    FileSystem files;
    try {
        GameTableReader reader(files, path);
        int expectedRow = 1;
        walkGameTable(reader, [&](const CellPosition& at, const Cell& cell) {
            fuzz::require(at.row == expectedRow || at.row == 1, "rows count up from 1");
            expectedRow = at.row + 1;
            if (cell.isText()) {
                fuzz::require(cell.text.size() == cell.lowWord, "a text has its announced length");
            }
            return WalkStep::Continue;
        });
    } catch (const IoError&) {
        // A file that ends early: the readers report it and their scans go on.
    }
    return 0;
}
