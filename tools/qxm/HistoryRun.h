#pragma once

#include "platform/FileSystem.h"
#include "qxm/CommandRun.h"

#include <QString>
#include <string>

namespace zelk::qxm {

// The saves of gameRoot that can be undone and redone, newest first, as "History..." lists
// them, and which one the folder is at.
CommandRun listHistory(const std::string& gameRoot, FileSystem& files);

QString formatHistoryReport(const QJsonObject& report);

} // namespace zelk::qxm
