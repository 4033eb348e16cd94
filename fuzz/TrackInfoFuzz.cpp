// The track information file: a file without the magic changes nothing; otherwise the scenery
// holds at most the 65,535 tracks a 16-bit count can declare, each with its texts set.
#include "FuzzSupport.h"
#include "platform/IoError.h"
#include "scan/TrackInfoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelk;
    const std::string path = fuzz::writeInput("EditTrack.sci", data, size);
    FileSystem files;
    SceneryEntry scenery;
    scenery.folderName = "Hills";
    try {
        LoadInfos(files, path, scenery);
    } catch (const IoError&) {
        // Ends early: what was read until then stays, as for a real scan.
    }
    const bool magic =
        size >= 7 && std::string(reinterpret_cast<const char*>(data), 7) == "QXTRKV1";
    if (!magic) {
        fuzz::require(scenery.engineName.empty() && scenery.tracks.empty(),
                      "a file without the magic changes nothing");
    }
    fuzz::require(scenery.tracks.size() <= 65535, "a track count fits 16 bits");
    return 0;
}
