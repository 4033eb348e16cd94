#pragma once

#include "platform/ByteFiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

class FileSystem;

// Where a save writes a new version of a game file. The target takes the game's own spelling of
// the name, whatever the letter case of the file it replaces (existing, as found on disk; the
// target's path when there is none); the temporary is named beside it. Decided once, by the
// save's plan, so that the plan shown and the files written cannot disagree.
struct StagedPaths {
    std::string target;
    std::string temporary;
    std::string existing;
};
StagedPaths stagedPaths(const FileSystem& files, const std::string& folder, std::string_view name,
                        std::string_view temporaryName);

// A new version of a file, written whole under a temporary name in the target's folder, that
// takes the target's name only when complete. Until then the target keeps its old content, so
// a failure, a crash or a kill never leaves a game file half-written under its real name.
// A temporary left behind by an interrupted run is replaced; one of a failed run is removed.
class StagedFile {
public:
    StagedFile(FileSystem& files, std::string temporary, std::string target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    OutputFile& output() { return output_; }
    // Flushes, syncs and closes the temporary: it is complete on disk.
    void finish();
    // Puts the temporary in the target's place, finishing it first if needed.
    void commit();
    // Whether the temporary took the target's place, even if what followed failed.
    bool committed() const { return committed_; }
    // The file shows this time of its last change (nanoseconds since 1970) once in place, as a
    // copy on Windows keeps its original's.
    void setModified(std::int64_t modified) { modified_ = modified; }

private:
    FileSystem& files_;
    std::string temporary_;
    std::string target_;
    OutputFile output_;
    bool finished_ = false;
    bool committed_ = false;
    std::optional<std::int64_t> modified_;
};

} // namespace zelk
