#pragma once

#include "platform/FileSystem.h"
#include "qxm/CommandRun.h"
#include "qxm/SaveRun.h"

#include <QString>
#include <string>
#include <vector>

namespace zelk::qxm {

// Lists what the archives hold and, unless for a dry run, installs it into gameRoot as the
// window does: kExitCompleted when every add-on found was (or would be) installed,
// kExitFailed when anything was refused or failed.
CommandRun runInstall(const std::string& gameRoot, const std::vector<std::string>& archives,
                      bool dryRun, FileSystem& files);

QString formatInstallReport(const QJsonObject& report);

} // namespace zelk::qxm
