#pragma once

#include "platform/FileSystem.h"
#include "qxm/CommandRun.h"

#include <QString>
#include <string>

namespace zelk::qxm {

// The kept versions of a profile's career, newest first, as "Restore a career…" lists them.
CommandRun listCareers(const std::string& gameRoot, const std::string& profile, FileSystem& files);

// Puts the kept version called version back as the profile's career, as the window's Restore
// does, or, for a dry run, tells which version it would put back.
CommandRun runRestoreCareer(const std::string& gameRoot, const std::string& profile,
                            const std::string& version, bool dryRun, FileSystem& files);

QString formatCareersReport(const QJsonObject& report);
QString formatRestoreCareerReport(const QJsonObject& report);

} // namespace zelk::qxm
