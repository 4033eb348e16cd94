#pragma once

#include "platform/FileSystem.h"
#include "save/ProfileUpdate.h"
#include "save/UndoRecord.h"

#include <string>
#include <vector>

namespace zelk {

// What a save cut short did already to the ticked profiles' backups, read from its undo record,
// so that completing it gives what the uninterrupted save gives: one new backup of each file,
// and the backups over the limit that it was to trash gone.
struct CutShortBackups {
    // The profile files whose stamped backup it made, that backup beside each.
    std::vector<ProfileFiles> profiles;
    // The backups over the limit it was to trash and has not, each as the record keeps it.
    std::vector<std::string> overLimit;
};

// For the ticked profiles of a save that completes one cut short, whose undo record is record.
CutShortBackups cutShortBackups(FileSystem& files, const std::string& gameRoot,
                                const UndoRecord& record, std::vector<ProfileFiles> profiles);

} // namespace zelk
