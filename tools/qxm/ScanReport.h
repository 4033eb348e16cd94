#pragma once

#include <QJsonObject>
#include <QString>
#include <string>

namespace zelk::qxm {

// Runs the window program's start-up sequence on gameRoot without any window and describes
// the resulting catalogue and the message boxes that would have been shown, in order. Texts
// are the bytes as read, each byte mapped to the code point of the same number.
QJsonObject scanReport(const std::string& gameRoot);

// The same report as a readable table.
QString formatReport(const QJsonObject& report);

} // namespace zelk::qxm
