#include "ui/QtShell.h"

#include "ui/PathBytes.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zelk::ui {
#ifndef Q_OS_WIN
namespace {

bool isWindowsProgram(const QString& program) {
    QFile file(program);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

// The launcher program for Windows programs: the one the player named (where), else wine.
struct Launcher {
    QString path; // found on the path when not given with its folder; empty when there is none
    QString named;
    QString where; // empty for wine, which nobody named
};

Launcher windowsLauncher() {
    Launcher launcher{{}, qEnvironmentVariable("ZELK_LAUNCHER").trimmed(), "ZELK_LAUNCHER"};
    if (launcher.named.isEmpty()) {
        QFile setting(QtShell::launcherSettingFile());
        if (setting.open(QIODevice::ReadOnly | QIODevice::Text)) {
            launcher = {{}, QString::fromUtf8(setting.readLine()).trimmed(), setting.fileName()};
        }
    }
    if (launcher.named.isEmpty()) {
        launcher = {{}, "wine", {}};
    }
    if (launcher.named.contains('/')) {
        launcher.path = QFileInfo(launcher.named).isExecutable() ? launcher.named : QString();
    } else {
        launcher.path = QStandardPaths::findExecutable(launcher.named);
    }
    return launcher;
}

} // namespace
#endif

QString QtShell::launcherSettingFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/zelk-manager/launcher";
}

QUrl QtShell::documentUrl(const std::string& document) {
    const QByteArray bytes = QByteArray::fromStdString(document);
    if (bytes.startsWith("http://") || bytes.startsWith("https://")) {
        return QUrl(QString::fromStdString(document));
    }
#ifdef Q_OS_WIN
    // Paths are UTF-8 there, with a drive letter or a server's name first.
    return QUrl::fromLocalFile(QString::fromStdString(document));
#else
    // Folder names of add-ons are bytes in whatever encoding their maker used; decoding them
    // as UTF-8 would name a file that does not exist.
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
#endif
}

bool QtShell::open(const std::string& document) {
    return QDesktopServices::openUrl(documentUrl(document));
}

std::optional<std::string> QtShell::launchProblem(const std::string& program) {
    const QString path = pathText(program);
    if (!QFileInfo(path).isFile()) {
        return "the file does not exist";
    }
#ifdef Q_OS_WIN
    return std::nullopt; // the system runs its own programs
#else
    if (isWindowsProgram(path)) {
        const Launcher launcher = windowsLauncher();
        if (!launcher.path.isEmpty()) {
            return std::nullopt;
        }
        if (!launcher.where.isEmpty()) {
            return "it is a Windows program, and the launcher " + launcher.named.toStdString() +
                   " named in " + launcher.where.toStdString() + " does not exist or cannot be run";
        }
        return "it is a Windows program, and wine was not found: install wine, or name a "
               "launcher in ZELK_LAUNCHER or " +
               launcherSettingFile().toStdString();
    }
    if (!QFileInfo(path).isExecutable()) {
        return "it is not a program this system can run";
    }
    return std::nullopt;
#endif
}

bool QtShell::start(const std::string& program, const std::string& workingDirectory) {
    const QString path = pathText(program);
    const QString folder = pathText(workingDirectory);
#ifndef Q_OS_WIN
    if (isWindowsProgram(path)) {
        const QString launcher = windowsLauncher().path;
        return !launcher.isEmpty() && QProcess::startDetached(launcher, {path}, folder);
    }
#endif
    return QProcess::startDetached(path, {}, folder);
}

} // namespace zelk::ui
