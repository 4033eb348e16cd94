#pragma once

#include <QCommandLineParser>
#include <QString>
#include <optional>

namespace zelk::qxm {

// What is wrong with qxm's command line, for the player: an unknown command, an option that
// does not go with the command or with another option, one the command needs; nothing when the
// line is right. The options are known by their long names.
std::optional<QString> commandLineProblem(const QCommandLineParser& parser);

} // namespace zelk::qxm
