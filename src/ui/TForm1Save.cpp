// The save command, with what keeps it from starting, and Revert.
#include "catalogue/ListTexts.h"
#include "platform/FolderLock.h"
#include "platform/IoError.h"
#include "platform/RunningPrograms.h"
#include "save/SaveCommand.h"
#include "save/SaveGuard.h"
#include "save/SaveJournal.h"
#include "ui/TForm1.h"

namespace zelk::ui {

bool TForm1::SBSaveClick() {
    CLBox1ClickCheck();
    CLBox3ClickCheck();
    if (!gameClosed()) {
        return false;
    }
    std::optional<FolderLock> lock;
    try {
        lock = FolderLock::tryTake(catalogue_.gameRoot);
    } catch (const IoError& error) {
        showIoError(platform_.dialogs, error.what());
        return false;
    }
    if (!lock) {
        platform_.dialogs.messageBox(kAnotherSaveRunning, kApplicationTitle, MessageIcon::Error);
        return false;
    }
    return SaveAll(catalogue_, platform_.files, platform_.dialogs, clock_) == SaveResult::Completed;
}

void TForm1::saveWasCutShort(Platform& platform,
                             const std::optional<std::vector<std::string>>& journal) {
    if (!journal) {
        StartupObserver::saveWasCutShort(platform, journal);
        return;
    }
    if (!platform.dialogs.askYesNo(std::string(kSaveCutShort) +
                                       " Complete it now with the choices of that save?",
                                   kApplicationTitle)) {
        return;
    }
    applySaveJournal(*journal, catalogue_, *this);
    RefreshCarList();
    if (catalogue_.sceneryCount() > 0) {
        RGDisplay2Click();
    }
    fillProfileList();
    SBSaveClick();
}

bool TForm1::gameClosed() {
    while (const std::optional<std::string> program = runningProgramIn(catalogue_.gameRoot)) {
        if (!platform_.dialogs.askRetry(gameRunningText(*program), kApplicationTitle)) {
            return false;
        }
    }
    return true;
}

void TForm1::Revert() {
    const FirstLineIndex lines(CLBox1->lineTexts());
    const int format = RGDisplay->itemIndex();
    for (CarEntry& car : catalogue_.cars) {
        // Cars sharing a list text share its first line; the later car decides its tick.
        if (const int row = lines.find(CarListText(car, format)); row >= 0) {
            car.enabled = car.location == CarPlace::Installed;
            CLBox1->setChecked(row, car.enabled);
        }
    }
    RefreshCarQty();
}

} // namespace zelk::ui
