#pragma once

#include <QJsonObject>
#include <QString>

namespace zelk::qxm {

// What a qxm command did: its exit status and report, and with status 2 why nothing was done.
struct CommandRun {
    int exitStatus = 0;
    QJsonObject report;
    QString usageError{};
};

} // namespace zelk::qxm
