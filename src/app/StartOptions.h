#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace zelk::app {

// What the command line asks of the manager:
//   QX_Manager [GAME_DIR] | --choose | --help | --version
// With no argument the game folder is the working directory, as it always was. Arguments are
// taken as the bytes they are: a game folder's name need not be valid UTF-8.
struct StartOptions {
    std::string gameFolder;  // absolute; empty: the working directory
    bool choose = false;     // ask for the folder, starting at the one chosen last
    std::optional<int> exit; // set: print message and end at once with this status
    std::string message;     // for standard output when the status is 0, else standard error
};

StartOptions parseStartOptions(const std::vector<std::string>& arguments,
                               const std::string& version);

// The folder chosen last with --choose, kept in the user's configuration folder.
QString rememberedGameFolder();
void rememberGameFolder(const QString& folder);

} // namespace zelk::app
