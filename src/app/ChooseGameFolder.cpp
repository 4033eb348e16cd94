/*
 * Repeats the folder question until the answer passes isGameFolder or comes back empty; only a
 * folder that passes is remembered and handed back, as bytes.
 */
#include "app/ChooseGameFolder.h"

#include "app/StartOptions.h"
#include "startup/GameFolderCheck.h"
#include "ui/PathBytes.h"

namespace zelk::app {

std::optional<std::string> chooseGameFolder(const std::function<QString(const QString&)>& ask,
                                            Dialogs& dialogs, const FileSystem& files) {
    QString startAt = rememberedGameFolder();
    for (;;) {
        const QString chosen = ask(startAt);
        if (chosen.isEmpty()) {
            return std::nullopt;
        }
        const std::string root = ui::pathBytes(chosen);
        if (isGameFolder(files, root)) {
            rememberGameFolder(chosen);
            return root;
        }
        dialogs.messageBox(notAGameFolderText(root) + ". Choose the folder where the game is "
                                                      "installed.",
                           kApplicationTitle, MessageIcon::Warning);
        // The next question opens at the refused folder, so a near miss takes one step to correct;
        // the remembered folder stays as it was.
        startAt = chosen;
    }
}

} // namespace zelk::app
