#pragma once

#include "platform/FileSystem.h"
#include "save/CareerTotals.h"
#include "save/UndoRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

// The name the undo record's version of a career goes by; a stamped backup goes by its file name.
inline constexpr const char* kUndoRecordVersion = "undo";

// A kept version of a profile's career file.
struct CareerVersion {
    std::string name; // kUndoRecordVersion or the backup's file name
    std::string path;
    std::string savedAt; // the undo record's: when the save that kept it began; else empty
    RecordedCommand command = RecordedCommand::Save; // the undo record's: what kept it
    std::uint64_t size = 0;
    std::int64_t modified = 0; // when the game last wrote it, as file stamps count time
    std::optional<CareerTotals> totals;
};

struct KeptCareers {
    std::string folder; // the profile's
    std::string career; // the profile's career file as it is now
    std::optional<CareerTotals> totalsNow;
    std::vector<CareerVersion> versions; // newest first
    // The stamped backups of the profile folder, career and profile files alike.
    int backupCount = 0;
    std::uint64_t backupBytes = 0;
};

// The kept versions of the career of a profile (a folder of QX-SavesSinglePM): the one the last
// save's undo record keeps, and the time-stamped backups of "Make backup copies".
KeptCareers keptCareers(FileSystem& files, const std::string& gameRoot,
                        const std::string& profileFolder);

// The folder of QX-SavesSinglePM called name (found whatever its letter case) when it holds a
// career file; nothing for another name, one with a path in it among them.
std::optional<std::string> profileFolderNamed(FileSystem& files, const std::string& gameRoot,
                                              const std::string& name);

// "Anna's career of 14/12/2024 10:32:05 (43 cars, 35 tracks)".
std::string careerVersionText(const std::string& profileFolder, const CareerVersion& version);
std::string totalsText(const std::optional<CareerTotals>& totals);

} // namespace zelk
