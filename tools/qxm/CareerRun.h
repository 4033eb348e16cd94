#pragma once

#include "platform/FileSystem.h"

#include <QJsonObject>
#include <QString>
#include <string>

namespace zelk::qxm {

struct CareerRun {
    int exitStatus = 0;
    QJsonObject report;
    QString usageError{}; // with status 2: why nothing was done
};

// The kept versions of a profile's career, newest first, as "Restore a career…" lists them.
CareerRun listCareers(const std::string& gameRoot, const std::string& profile, FileSystem& files);

// Puts the kept version called version back as the profile's career, as the window's Restore
// does, or, for a dry run, tells which version it would put back.
CareerRun runRestoreCareer(const std::string& gameRoot, const std::string& profile,
                           const std::string& version, bool dryRun, FileSystem& files);

QString formatCareersReport(const QJsonObject& report);
QString formatRestoreCareerReport(const QJsonObject& report);

} // namespace zelk::qxm
