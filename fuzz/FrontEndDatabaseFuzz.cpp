// The front-end database rewrite from a hostile backup: it is refused with an IoError, or the
// database it writes walks again to its end.
#include "FuzzSupport.h"
#include "frontend/FrontEndDatabase.h"
#include "platform/IoError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelk;
    FileSystem files;
    const std::string backup = fuzz::writeInput("QX.orig", data, size);
    const std::string rebuilt = fuzz::folder() + "/QX.ds";
    const Catalogue catalogue = fuzz::sampleCatalogue(fuzz::folder());
    try {
        GameTableReader reader(files, backup);
        OutputFile output = fuzz::freshOutput(files, rebuilt);
        rebuildFrontEndDatabase(reader, output, catalogue);
        output.close();
    } catch (const IoError&) {
        return 0;
    }
    // Add-on rows of the backup give way to those of the selection, so the count may fall.
    fuzz::require(fuzz::cellCount(rebuilt).has_value(), "the rebuilt database walks again");
    return 0;
}
