#pragma once

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace zelk::app {

// --choose: asks for the game folder (ask starts at the folder given and gives an empty text
// when the player cancels) until the player picks a game folder or cancels. A folder that is
// no game folder is said so and asked for again, and never remembered.
std::optional<std::string> chooseGameFolder(const std::function<QString(const QString&)>& ask,
                                            Dialogs& dialogs, const FileSystem& files);

} // namespace zelk::app
