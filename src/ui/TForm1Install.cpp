// Installing add-ons from archives: the "Install…" buttons, Ctrl+O and archives dropped on the
// window.
#include "install/InstallSummary.h"
#include "platform/IoError.h"
#include "save/SaveCommand.h"
#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"
#include "ui/DroppedInput.h"
#include "ui/LongTaskDisplay.h"
#include "ui/PathBytes.h"
#include "ui/TForm1.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace zelk::ui {
namespace {

// Takes archives from the file dialog, an unpacked folder or a drop on the window, and brings them
// all to installArchives(). There the add-ons are planned, the player is asked, the plan is
// carried out, and the game folder is read again before the result is shown. The install button
// doubles as the switch for all of these ways: while it is disabled, none of them installs.
// Dropped links that are not local files are left out, so a drop can yield an empty list.
std::vector<std::string> droppedFiles(const QMimeData* dropped) {
    std::vector<std::string> files;
    if (dropped == nullptr) {
        return files;
    }
    for (const QUrl& url : dropped->urls()) {
        if (url.isLocalFile()) {
            files.push_back(pathBytes(url.toLocalFile()));
        }
    }
    return files;
}

// Puts line breaks between the lines and none at the end: "a" and "b" give "a\nb", and an empty
// list gives an empty text.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

} // namespace

void TForm1::installClick() {
    if (!CarInstall->isEnabled()) {
        return; // not a game folder, and the key does not know
    }
    const std::vector<std::string> archives = platform_.dialogs.chooseFiles(
        "Install add-ons", "Archives (*.zip *.7z *.rar *.tar *.tar.gz *.tgz *.tar.bz2 *.tar.xz);;"
                           "All files (*)");
    if (!archives.empty()) {
        installArchives(archives);
    }
}

void TForm1::installFolderClick() {
    if (!CarInstall->isEnabled()) {
        return;
    }
    if (const std::optional<std::string> folder =
            platform_.dialogs.chooseFolder("Install the add-ons of an unpacked folder")) {
        installArchives({*folder});
    }
}

void TForm1::installArchives(const std::vector<std::string>& archives) {
    if (!CarInstall->isEnabled()) {
        return;
    }
    CLBox1ClickCheck();
    CLBox3ClickCheck();
    // Held until the function returns, so planning, the question and the install all happen under
    // the same lock.
    const std::optional<FolderLock> lock = passGateFor(FolderCommand::Install);
    if (!lock) {
        return;
    }
    InstallPlan plan;
    try {
        // An IoError while planning ends the command before the question is asked and before
        // installPlanned() is reached.
        plan = planInstall(platform_.files, catalogue_.gameRoot, archives);
    } catch (const IoError& error) {
        showIoError(platform_.dialogs, error.what());
        return;
    }
    const std::string question = installQuestion(plan);
    // An empty question stands for a plan with nothing to install; the messages of the plan then
    // tell the player why.
    if (question.empty()) {
        platform_.dialogs.messageBox("Nothing to install.\n\n" + joinedLines(installMessages(plan)),
                                     kApplicationTitle, MessageIcon::Warning);
        return;
    }
    if (!platform_.dialogs.askYesNo(question, "Install add-ons")) {
        return;
    }
    // Taken before the install, as the same plan gives the messages again afterwards. If it held
    // "x" before and "x" and "y" after, only "y" is reported below.
    const std::vector<std::string> refusedBefore = installMessages(plan);
    {
        const DroppedInput dropped(*this); // until the folder is read as the install left it
        {
            // The inner block ends the progress display before the folder is read again and the
            // summary is written to the status line.
            LongTaskDisplay display(*SaveBar);
            installPlanned(plan, platform_.files, catalogue_.gameRoot, display);
        }
        readGameFolderAgain(true);
        setTextShowingCut(StatusLine, toDisplayMessage(installSummary(plan)));
    }
    // Only what went wrong while installing: the player saw the refusals in the question.
    std::vector<std::string> failed;
    for (const std::string& message : installMessages(plan)) {
        if (std::find(refusedBefore.begin(), refusedBefore.end(), message) == refusedBefore.end()) {
            failed.push_back(message);
        }
    }
    if (!failed.empty()) {
        platform_.dialogs.messageBox(joinedLines(failed), kApplicationTitle, MessageIcon::Warning);
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Accepting the drag here is what lets Qt deliver the drop; a drag without a local file is not
    // accepted.
    if (CarInstall->isEnabled() && !droppedFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    const std::vector<std::string> archives = droppedFiles(event->mimeData());
    if (archives.empty()) {
        return;
    }
    event->acceptProposedAction();
    installArchives(archives);
}

} // namespace zelk::ui
