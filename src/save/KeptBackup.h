#pragma once

#include "platform/FileSystem.h"
#include "platform/StagedFile.h"

#include <string>

namespace zelk {

// The backup name for a file replaced now: base + stamp + ".bak", every character a Windows
// file name cannot hold turned into "-", and a counter added when that name is taken, so that
// no earlier backup is ever overwritten.
std::string freeBackupName(const FileSystem& files, const std::string& folder,
                           const std::string& base, const std::string& stamp);

// Puts the finished staged file in place of oldFile. With a backup name, the old content is
// first kept under that name, by a second link to it or, where the file system has none, by a
// complete copy; at no moment does the real name hold anything but the old or the new file.
void replaceKeepingBackup(FileSystem& files, StagedFile& staged, const std::string& oldFile,
                          const std::string& backup);

} // namespace zelk
