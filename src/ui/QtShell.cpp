#include "ui/QtShell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace zelk::ui {

void QtShell::open(const std::string& document) {
    const QString target = QString::fromStdString(document);
    const bool isAddress = target.startsWith("http://") || target.startsWith("https://");
    QDesktopServices::openUrl(isAddress ? QUrl(target) : QUrl::fromLocalFile(target));
}

void QtShell::start(const std::string& program, const std::string& workingDirectory) {
    QProcess::startDetached(QString::fromStdString(program), {},
                            QString::fromStdString(workingDirectory));
}

} // namespace zelk::ui
