#pragma once

#include "platform/FileSystem.h"

#include <QJsonObject>
#include <QString>
#include <string>

namespace zelk::qxm {

struct HistoryRun {
    int exitStatus = 0;
    QJsonObject report;
    QString usageError{}; // with status 2: why nothing was listed
};

// The saves of gameRoot that can be undone and redone, newest first, as "History..." lists
// them, and which one the folder is at.
HistoryRun listHistory(const std::string& gameRoot, FileSystem& files);

QString formatHistoryReport(const QJsonObject& report);

} // namespace zelk::qxm
