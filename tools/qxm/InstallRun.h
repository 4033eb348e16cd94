#pragma once

#include "platform/FileSystem.h"
#include "qxm/SaveRun.h"

#include <QJsonObject>
#include <QString>
#include <string>
#include <vector>

namespace zelk::qxm {

struct InstallRun {
    int exitStatus = kExitCompleted;
    QJsonObject report;
    QString usageError{}; // set with kExitWrongCommand
};

// Lists what the archives hold and, unless for a dry run, installs it into gameRoot as the
// window does: kExitCompleted when every add-on found was (or would be) installed,
// kExitFailed when anything was refused or failed.
InstallRun runInstall(const std::string& gameRoot, const std::vector<std::string>& archives,
                      bool dryRun, FileSystem& files);

QString formatInstallReport(const QJsonObject& report);

} // namespace zelk::qxm
