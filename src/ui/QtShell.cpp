#include "ui/QtShell.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zelk::ui {
namespace {

bool isWindowsProgram(const QString& program) {
    QFile file(program);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

// The launcher program for Windows programs, found on the path when not given with its
// folder; empty when there is none.
QString windowsLauncher() {
    QString named = qEnvironmentVariable("ZELK_LAUNCHER").trimmed();
    if (named.isEmpty()) {
        QFile setting(QtShell::launcherSettingFile());
        if (setting.open(QIODevice::ReadOnly | QIODevice::Text)) {
            named = QString::fromUtf8(setting.readLine()).trimmed();
        }
    }
    if (named.isEmpty()) {
        named = "wine";
    }
    if (named.contains('/')) {
        return QFileInfo(named).isExecutable() ? named : QString();
    }
    return QStandardPaths::findExecutable(named);
}

} // namespace

QString QtShell::launcherSettingFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/zelk-manager/launcher";
}

QUrl QtShell::documentUrl(const std::string& document) {
    const QByteArray bytes = QByteArray::fromStdString(document);
    if (bytes.startsWith("http://") || bytes.startsWith("https://")) {
        return QUrl(QString::fromStdString(document));
    }
    // Folder names of add-ons are bytes in whatever encoding their maker used; decoding them
    // as UTF-8 would name a file that does not exist.
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

void QtShell::open(const std::string& document) {
    QDesktopServices::openUrl(documentUrl(document));
}

std::optional<std::string> QtShell::launchProblem(const std::string& program) {
    const QString path = QString::fromStdString(program);
    if (!QFileInfo(path).isFile()) {
        return "the file does not exist";
    }
    if (isWindowsProgram(path)) {
        if (windowsLauncher().isEmpty()) {
            return "it is a Windows program, and neither wine nor a launcher named in "
                   "ZELK_LAUNCHER or " +
                   launcherSettingFile().toStdString() + " was found";
        }
        return std::nullopt;
    }
    if (!QFileInfo(path).isExecutable()) {
        return "it is not a program this system can run";
    }
    return std::nullopt;
}

bool QtShell::start(const std::string& program, const std::string& workingDirectory) {
    const QString path = QString::fromStdString(program);
    const QString folder = QString::fromStdString(workingDirectory);
    if (isWindowsProgram(path)) {
        const QString launcher = windowsLauncher();
        return !launcher.isEmpty() && QProcess::startDetached(launcher, {path}, folder);
    }
    return QProcess::startDetached(path, {}, folder);
}

} // namespace zelk::ui
