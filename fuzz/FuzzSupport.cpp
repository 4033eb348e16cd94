/*
 * Gives the fuzz targets shared file handling and checks. An input goes into one folder of the
 * process, the code under test reads it there, and require aborts the run when a property fails.
 * Paths are reused from one input to the next, so old contents must be replaced and two inputs
 * must not run at once in a process.
 */
#include "FuzzSupport.h"

#include "gametable/GameTableReader.h"
#include "gametable/GameTableWalk.h"
#include "platform/IoError.h"
#include "support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace zelk::fuzz {

std::string folder() {
    static const fixtures::TempDir dir;
    return dir.path();
}

std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    return writeInput(name, std::string(reinterpret_cast<const char*>(data), size));
}

std::string writeInput(const std::string& name, const std::string& bytes) {
    const std::string path = folder() + "/" + name;
    // Millions of inputs: the folders are made once, the file written with three calls.
    static std::set<std::string> madeFolders;
    // The insertion succeeds only the first time a parent is seen, so later inputs skip
    // makeDirectories; a target must not delete these folders during the run.
    if (const std::string parent = path.substr(0, path.rfind('/'));
        madeFolders.insert(parent).second) {
        fixtures::makeDirectories(parent);
    }
    // Without O_TRUNC a short input would keep the tail of a longer one before it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    require(fd >= 0, "the input can be written to its file");
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    ::close(fd);
    // A failed write returns -1 and a partial one a smaller count; both stop here.
    require(written == static_cast<ssize_t>(bytes.size()), "the input is written whole");
    return path;
}

std::string fileBytes(const std::string& path) {
    return fixtures::readFile(path);
}

OutputFile freshOutput(FileSystem& files, const std::string& path) {
    if (files.exists(path)) {
        files.remove(path);
    }
    return files.createNew(path);
}

void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

std::optional<long> cellCount(const std::string& path) {
    FileSystem files;
    long cells = 0;
    try {
        GameTableReader reader(files, path);
        walkGameTable(reader, [&cells](const CellPosition&, const Cell&) {
            ++cells;
            return WalkStep::Continue;
        });
    } catch (const IoError&) {
        // None differs from a count of 0: a table without cells still tests as true in the
        // callers' checks.
        return std::nullopt;
    }
    return cells;
}

Catalogue sampleCatalogue(const std::string& gameRoot) {
    Catalogue catalogue;
    catalogue.gameRoot = gameRoot;
    catalogue.cars.push_back({"Falcon", CarPlace::Installed, true});
    SceneryEntry scenery;
    scenery.folderName = "Hills";
    scenery.engineName = "hills";
    scenery.title = "Hills";
    scenery.ticked = true;
    scenery.tracks.resize(2);
    scenery.tracks[0].name = "Climb";
    scenery.tracks[0].lengthKm = 4.5;
    scenery.tracks[1].name = "Descent";
    scenery.tracks[1].lengthKm = 12.25;
    catalogue.sceneries.push_back(scenery);
    return catalogue;
}

} // namespace zelk::fuzz
