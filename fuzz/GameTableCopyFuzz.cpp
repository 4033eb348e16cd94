// The copying rewrite: a copy that succeeds holds exactly the bytes it read, from the start of
// the file, and walks again to the same number of cells.
#include "FuzzSupport.h"
#include "gametable/GameTableCopier.h"
#include "platform/IoError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelk;
    const std::string input = fuzz::writeInput("table", data, size);
    const std::string copy = fuzz::folder() + "/copy";
    FileSystem files;
    try {
        GameTableReader reader(files, input);
        OutputFile output = fuzz::freshOutput(files, copy);
        copyGameTable(reader, output);
        output.close();
    } catch (const IoError&) {
        return 0; // the input ends early: nothing is claimed of the copy
    }
    const std::string copied = fuzz::fileBytes(copy);
    fuzz::require(copied.size() <= size, "a copy is never longer than its source");
    fuzz::require(copied == std::string(reinterpret_cast<const char*>(data), copied.size()),
                  "a copy is a prefix of its source");
    const std::optional<long> cells = fuzz::cellCount(copy);
    fuzz::require(cells && cells == fuzz::cellCount(input), "a copy walks to the same cells");
    return 0;
}
