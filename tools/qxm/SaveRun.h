#pragma once

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <string>

namespace zelk::qxm {

inline constexpr int kExitCompleted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitWrongCommand = 2;

struct SaveRun {
    int exitStatus = kExitCompleted;
    QJsonObject report;     // what the save did, or would do
    QString changesError{}; // set with kExitWrongCommand: what is wrong with the changes
};

// Runs the start-up sequence on gameRoot, applies the changes (one JSON object) as a user would
// in the window and then saves as the save button does, or, for a dry run, tells what that
// save would do without changing anything.
// Both work through files, so that tests can make its operations fail.
SaveRun runSave(const std::string& gameRoot, const QByteArray& changes, bool dryRun,
                FileSystem& files);

// Completes the save cut short in gameRoot with the choices its journal kept, as the window
// does on Yes; kExitWrongCommand when there is none.
SaveRun completeSave(const std::string& gameRoot, FileSystem& files);
// Drops the journal of a save that was cut short, changing nothing else: status 2 when there
// is none.
SaveRun discardSave(const std::string& gameRoot, FileSystem& files);

// The same report as readable text.
QString formatSaveReport(const QJsonObject& report);

} // namespace zelk::qxm
