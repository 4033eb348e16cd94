#pragma once

#include "platform/FileSystem.h"

#include <string>
#include <vector>

namespace zelk {

// The names of the time-stamped backups of a profile folder, as the save names them
// ("Career<stamp>.bak", "Profile<stamp>.bak", in any letter case), in listing order.
std::vector<std::string> stampedBackupNames(FileSystem& files, const std::string& folder);

// The temporaries of stamped backups that a save killed while it copied one left (on a disk
// without second links a backup is a copy, staged as "<backup name>.new"): paths of plain files.
std::vector<std::string> stampedBackupTemporaries(FileSystem& files, const std::string& folder);

// The file a stamped backup keeps a version of ("Career.qxc" for "Career<stamp>.bak"); empty
// for another name.
std::string stampedBackupOriginal(const std::string& backupName);

} // namespace zelk
