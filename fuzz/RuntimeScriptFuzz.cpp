// The front-end script rewrite from a hostile backup: a rewrite that finds its place keeps the
// script's first line and ends every line with CR LF.
#include "FuzzSupport.h"
#include "frontend/RuntimeScript.h"
#include "platform/TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelk;
    FileSystem files;
    const std::vector<std::string> lines =
        readTextLines(files, fuzz::writeInput("runtime.orig", data, size));
    const std::string rebuilt = fuzz::folder() + "/runtime.fxp";
    OutputFile output = fuzz::freshOutput(files, rebuilt);
    const Catalogue catalogue = fuzz::sampleCatalogue(fuzz::folder());
    const bool placed = rebuildRuntimeScript(lines, catalogue, output);
    output.close();
    if (placed) {
        const std::string script = fuzz::fileBytes(rebuilt);
        fuzz::require(!lines.empty() && script.starts_with(lines.front() + "\r\n"),
                      "the script keeps its head");
        fuzz::require(script.ends_with("\r\n"), "every line ends with CR LF");
    }
    return 0;
}
