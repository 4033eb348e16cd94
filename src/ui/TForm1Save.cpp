// The save command, with what keeps it from starting, and Revert.
#include "commands/CheckTexts.h"
#include "commands/CommandGate.h"
#include "platform/IoError.h"
#include "platform/RunningPrograms.h"
#include "save/Revert.h"
#include "save/SaveCommand.h"
#include "save/SaveJournal.h"
#include "save/SavePlan.h"
#include "save/SaveReview.h"
#include "save/SaveSummary.h"
#include "save/UnreadGameFiles.h"
#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"
#include "ui/DroppedInput.h"
#include "ui/LongTaskDisplay.h"
#include "ui/TForm1.h"

#include <QCloseEvent>

namespace zelk::ui {
namespace {

// Learns how the scans of a second reading ended; their settings go to a scratch catalogue,
// as the window keeps its own options and presets.
class ReadingAgain : public StartupObserver {
public:
    explicit ReadingAgain(Catalogue& scratch) : settings_(scratch) {}
    SettingsTarget& settingsTarget() override { return settings_; }
    void carsScanned(bool /*carsFolderFound*/) override {}
    void sceneriesScanned(SceneryScanOutcome outcome) override { sceneries = outcome; }
    void profilesScanned(bool /*profilesFolderFound*/) override {}

    // This value stands when the scans end without reporting any outcome for the sceneries.
    SceneryScanOutcome sceneries = SceneryScanOutcome::NoTracksFolder;

private:
    CatalogueSettingsTarget settings_;
};

// The window as a front end of the checks before a command: the player is asked whether to
// wait, and the completion of a cut-short command says how it went in a box.
class WindowFrontEnd : public CommandFrontEnd {
public:
    explicit WindowFrontEnd(Dialogs& dialogs) : dialogs_(dialogs) {}
    FrontEnd kind() const override { return FrontEnd::Window; }
    bool waitAndRetry(const std::string& reason) override {
        return dialogs_.askRetry(reason, kApplicationTitle);
    }
    Dialogs& dialogs() override { return dialogs_; }

private:
    Dialogs& dialogs_;
};

} // namespace

bool TForm1::SBSaveClick() {
    if (!SBSave->isEnabled()) {
        return false; // not a game folder, and the key does not know
    }
    CLBox1ClickCheck();
    CLBox3ClickCheck();
    const std::optional<FolderLock> lock = passGateFor(FolderCommand::Save);
    if (!lock) {
        return false;
    }
    if (!folderUnchangedSinceRead()) {
        return false;
    }
    if (const std::string blocked = saveBlocked(catalogue_); !blocked.empty()) {
        platform_.dialogs.messageBox(blocked, kApplicationTitle, MessageIcon::Error);
        setTextShowingCut(StatusLine,
                          toDisplayMessage(saveSummary(catalogue_, {}, SaveResult::NothingSaved)));
        return false;
    }
    const BeforeSave before = beforeSave(catalogue_, planSave(catalogue_, platform_.files));
    SaveResult result = SaveResult::Failed;
    const DroppedInput dropped(*this); // until the folder is read as the save left it
    {
        LongTaskDisplay display(*SaveBar);
        result = SaveAll(catalogue_, platform_.files, platform_.dialogs, clock_, display);
    }
    rememberFolderAsRead();
    if (result == SaveResult::Completed) {
        saved_ = savedChoicesAfterSave(catalogue_);
        showUnsavedMark(); // a car that could not move keeps the mark
    }
    setTextShowingCut(StatusLine, toDisplayMessage(saveSummary(catalogue_, before, result)));
    // The add-ons set aside are gone: the lines of the others stand for other entries now.
    if (result == SaveResult::Completed) {
        const std::size_t lines = catalogue_.cars.size() + catalogue_.sceneries.size();
        forgetSetAside(catalogue_);
        if (catalogue_.cars.size() + catalogue_.sceneries.size() != lines) {
            saved_ = savedChoicesAfterSave(catalogue_);
            RefreshCarList();
            RGDisplay2Click();
        }
    }
    return result == SaveResult::Completed;
}

void TForm1::reviewClick() {
    if (!BReview->isEnabled()) {
        return;
    }
    CLBox1ClickCheck();
    CLBox3ClickCheck();
    // This plan serves the text only. SBSaveClick makes its own under the lock, after checking
    // that the folder has not changed while the player was reading.
    const std::string text =
        reviewText(catalogue_, planSave(catalogue_, platform_.files), saved_.ticks);
    if (platform_.dialogs.review(text, "Review changes", "Save")) {
        SBSaveClick();
    }
}

// Tells whether a save may go on. It returns false even when the player agrees to read the folder
// again: that save stops, and the player can look at the new lists before saving once more.
bool TForm1::folderUnchangedSinceRead() {
    // Empty when the folder's state could not be read earlier; there is then nothing to compare
    // with, and the save goes on.
    if (!folderAsRead_) {
        return true;
    }
    std::vector<std::string> changes;
    try {
        changes = describeChanges(*folderAsRead_,
                                  readGameFolderState(platform_.files, catalogue_.gameRoot));
    } catch (const IoError& error) {
        showIoError(platform_.dialogs, error.what());
        return false;
    }
    if (changes.empty()) {
        return true;
    }
    if (platform_.dialogs.askYesNo(readAgainQuestion(changes), kApplicationTitle)) {
        readGameFolderAgain(true);
    }
    return false;
}

void TForm1::readAgainClick() {
    if (unsavedChangesSettled("Your changes to the game folder are not saved. Save them before "
                              "reading the folder again?")) {
        readGameFolderAgain(false);
    }
}

void TForm1::readGameFolderAgain(bool keepChanges) {
    const TicksByFolder ticks = ticksByFolder(catalogue_);
    Catalogue fresh;
    fresh.gameRoot = catalogue_.gameRoot;
    ReadingAgain observer(fresh);
    platform_.progress.setBarWidth(0);
    platform_.progress.show();
    rememberFolderAsRead();
    runStartupScans(fresh, platform_, observer);
    platform_.progress.close();
    const SavedChoices onDisk = savedChoicesOf(fresh);
    if (keepChanges) {
        keepChangedTicks(saved_.ticks, ticks, fresh);
    }
    saved_ = onDisk;
    catalogue_.cars = std::move(fresh.cars);
    catalogue_.sceneries = std::move(fresh.sceneries);
    catalogue_.profiles = std::move(fresh.profiles);
    catalogue_.alertProfileNames = std::move(fresh.alertProfileNames);
    catalogue_.unreadParts = std::move(fresh.unreadParts);
    if (!keepChanges) {
        // The folder's own options and presets, each through its control as at start-up.
        for (int p = 1; p <= kPresetCount; ++p) {
            catalogue_.preset(p) = fresh.preset(p);
            setPresetCaption(p, fresh.preset(p).caption);
        }
        setMakeBackups(fresh.options.makeBackups);
        setBackupsToKeep(fresh.options.backupsToKeep);
        setUndoSaves(fresh.options.undoSaves);
        setSortList(fresh.options.sortList);
        setSortList2(fresh.options.sortList2);
        setDisplayFormat(fresh.options.displayFormat);
        setDisplayFormat2(fresh.options.displayFormat2);
    }
    RefreshCarList();
    CLBox3->rebuild({}, false);
    TabSheet2->setEnabled(true);
    sceneriesScanned(observer.sceneries);
    fillProfileList();
    showUnsavedMark();
}

// Compares the choices themselves and keeps no flag, so ticking an entry and unticking it again
// leaves nothing unsaved.
bool TForm1::hasUnsavedChanges() const {
    return savedChoicesOf(catalogue_) != saved_;
}

void TForm1::showUnsavedMark() {
    const bool unsaved = hasUnsavedChanges();
    setWindowTitle(QString(unsaved ? "*" : "") + kWindowTitle);
    if (unsaved) {
        StatusLine->clear(); // the last save's word no longer describes the folder
    }
}

// Tells whether the caller may go on and lose what is in the window. A save that is refused or
// fails counts as no, so closing or reading again is then called off.
bool TForm1::unsavedChangesSettled(const std::string& question) {
    CLBox1ClickCheck();
    CLBox3ClickCheck();
    if (!hasUnsavedChanges()) {
        return true;
    }
    switch (platform_.dialogs.askToSave(question, kApplicationTitle)) {
    case UnsavedAnswer::Save:
        return SBSaveClick();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        return false;
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (unsavedChangesSettled("Your changes to the game folder are not saved. Save them before "
                              "closing?")) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::rememberFolderAsRead() {
    try {
        folderAsRead_ = readGameFolderState(platform_.files, catalogue_.gameRoot);
    } catch (const IoError&) {
        // An older state must not stay here, or the next save would be compared with a folder that
        // no longer matches what was read.
        folderAsRead_.reset();
    }
}

void TForm1::saveWasCutShort(Platform& platform,
                             const std::optional<std::vector<std::string>>& journal) {
    if (!journal) {
        StartupObserver::saveWasCutShort(platform, journal);
        return;
    }
    switch (platform.dialogs.askToComplete(
        std::string(kSaveCutShort) + " Complete it now with the choices of that save? No leaves "
                                     "it for later; Discard forgets them and leaves the folder "
                                     "as it is.",
        kApplicationTitle)) {
    case CutShortAnswer::Later:
        return;
    case CutShortAnswer::Discard:
        discardCutShortSave();
        return;
    case CutShortAnswer::Complete:
        break;
    }
    // The journal's choices go into the catalogue and the lists are refilled before the save. The
    // order matters: SBSaveClick copies the ticks on screen back into the catalogue, so lists not
    // refilled would overwrite the journal's choices.
    applySaveJournal(*journal, catalogue_, *this);
    RefreshCarList();
    if (catalogue_.sceneryCount() > 0) {
        RGDisplay2Click();
    }
    fillProfileList();
    SBSaveClick();
}

void TForm1::discardCutShortSave() {
    // Under the lock, as a save: another process may be completing it right now.
    if (const std::optional<FolderLock> lock = passGateFor(FolderCommand::DiscardSave)) {
        try {
            discardInterruptedSave(platform_.files, catalogue_.gameRoot);
        } catch (const IoError& error) {
            showIoError(platform_.dialogs, error.what());
        }
        // Runs after a failed discard as well, so that files it did touch are not reported as
        // foreign changes at the next save.
        rememberFolderAsRead();
    }
}

std::optional<FolderLock> TForm1::passGateFor(FolderCommand command) {
    WindowFrontEnd frontEnd(platform_.dialogs);
    GateOutcome gate = passGate(command, frontEnd, platform_.files, catalogue_.gameRoot);
    if (gate.completedInstead()) {
        // The player's changes stay for the folder as it is now, except where an undo or a redo
        // was asked for: the player agreed to lose them already.
        readGameFolderAgain(command != FolderCommand::Undo && command != FolderCommand::Redo);
    } else if (!gate.goesOn() && !gate.told) {
        platform_.dialogs.messageBox(gate.reason, kApplicationTitle, gate.icon);
    }
    return std::move(gate.lock);
}

// Asks again after each retry until no program is found running in the game folder; false means
// the player gave up waiting.
bool TForm1::gameClosed() {
    while (const std::optional<std::string> program = runningProgramIn(catalogue_.gameRoot)) {
        if (!platform_.dialogs.askRetry(gameRunningText(*program, FolderCommand::Save),
                                        kApplicationTitle)) {
            return false;
        }
    }
    return true;
}

void TForm1::Revert() {
    const bool setAside = std::any_of(catalogue_.cars.begin(), catalogue_.cars.end(),
                                      [](const CarEntry& car) { return car.toTrash; });
    revertCarTicks(catalogue_);
    if (setAside) {
        RefreshCarList(); // the lines set aside lose their note
    } else {
        CLBox1->ticksChanged();
        RefreshCarQty();
    }
    showUnsavedMark();
}

} // namespace zelk::ui
