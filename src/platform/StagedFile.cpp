#include "platform/StagedFile.h"

#include "platform/FileSystem.h"
#include "platform/IoError.h"

namespace zelk {
namespace {

// A temporary that a kill left behind goes first; looked for only when it is in the way, since
// a save stages dozens of files.
OutputFile createFresh(FileSystem& files, const std::string& temporary) {
    try {
        return files.createNew(temporary);
    } catch (const IoError& error) {
        if (error.code() != EEXIST) {
            throw;
        }
    }
    files.remove(temporary);
    return files.createNew(temporary);
}

} // namespace

StagedPaths stagedPaths(const FileSystem& files, const std::string& folder, std::string_view name,
                        std::string_view temporaryName) {
    return {FileSystem::join(folder, name), FileSystem::join(folder, temporaryName),
            files.lookup(folder, name)};
}

StagedFile::StagedFile(FileSystem& files, std::string temporary, std::string target)
    : files_(files), temporary_(std::move(temporary)), target_(std::move(target)),
      output_(createFresh(files_, temporary_)) {}

StagedFile::~StagedFile() {
    if (committed_) {
        return;
    }
    output_.abandon(); // Windows removes no file that is open
    try {
        files_.remove(temporary_);
    } catch (const IoError&) {
        // The failure that abandoned the file is what gets reported; the next run replaces it.
    }
}

void StagedFile::finish() {
    if (!finished_) {
        output_.sync();
        output_.close();
        finished_ = true;
    }
}

void StagedFile::commit() {
    finish();
    try {
        files_.replace(temporary_, target_);
    } catch (const IoError&) {
        // What failed after the rename (the folder's sync, say) leaves the file in place.
        committed_ = !files_.exists(temporary_);
        throw;
    }
    committed_ = true;
    // Set once in place, after the rename and its folder sync, which some disks stamp with a
    // time of their own.
    if (modified_) {
        native::setModified(target_, *modified_);
    }
}

} // namespace zelk
