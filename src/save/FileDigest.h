#pragma once

#include "platform/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zelk {

// A file's content in brief: its size and a 64-bit FNV-1a hash of its bytes. It tells a file the
// program wrote from one another program wrote since, whatever the times say (a folder copied
// elsewhere gets new times, not new bytes); it is no protection against someone who means to
// forge a file, who could write the game folder anyway.
struct FileDigest {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const FileDigest&) const = default;
};

// Nothing when path is no regular file.
std::optional<FileDigest> digestOf(FileSystem& files, const std::string& path);

} // namespace zelk
