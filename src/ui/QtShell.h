#pragma once

#include "platform/Shell.h"

#include <QString>
#include <QUrl>

namespace zelk::ui {

// Documents and addresses go to the desktop's associated program; programs are started
// directly with their arguments kept apart, never through a command interpreter. The game's
// programs are Windows programs: on Windows they start as they are; elsewhere they run through
// the launcher the user set (the environment variable ZELK_LAUNCHER, or the first line of
// zelk-manager/launcher in the user's configuration folder), else through wine.
class QtShell : public Shell {
public:
    bool open(const std::string& document) override;
    std::optional<std::string> launchProblem(const std::string& program) override;
    bool start(const std::string& program, const std::string& workingDirectory) override;

    // Where the user can name a launcher for Windows programs.
    static QString launcherSettingFile();
    // The address open() hands to the desktop: a web address as it is, a file's path as its
    // bytes, percent-encoded, whatever their encoding.
    static QUrl documentUrl(const std::string& document);
};

} // namespace zelk::ui
