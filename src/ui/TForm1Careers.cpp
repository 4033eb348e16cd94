// Restore a career: the kept careers of the selected profile, and the one chosen put back.
#include "platform/IoError.h"
#include "platform/RegionalTime.h"
#include "save/CareerRestore.h"
#include "save/SameContent.h"
#include "save/SaveUndoRecord.h"
#include "text/SizeText.h"
#include "ui/TForm1.h"

#include <algorithm>

namespace zelk::ui {
namespace {

// Lists the kept careers of the selected profile, puts the chosen one back, and edits how many
// backups and undo steps the saves keep. A restore gathers the versions, merges those with the
// same content into one row, lets the player choose, and only then passes the gate, restores and
// reads the game folder again. The two limits live in catalogue_.options; setting one marks the
// window as unsaved, and the sentence about the backup limit is shared by the restore box and the
// tooltip of the backup check box.
constexpr const char* kRestoreCaption = "Restore a career";

constexpr const char* kKeepCaption = "Backups to keep";

// Zero means no limit, not that nothing is kept: 0 gives "Saves keep them all.", 5 gives "Saves
// keep the newest 5 of each file" and so on.
std::string limitText(int backupsToKeep) {
    return backupsToKeep == 0
               ? "Saves keep them all."
               : "Saves keep the newest " + std::to_string(backupsToKeep) +
                     " of each file and move older ones the manager made to the trash.";
}

// One copy reads "(1 file)", three read "(3 files)". Without copies the limit is left out, as
// there is nothing it would apply to yet.
std::string backupsText(const KeptCareers& kept, int backupsToKeep) {
    if (kept.backupCount == 0) {
        return "There are no backup copies of this profile.";
    }
    return std::string("Its backup copies") + " (" + std::to_string(kept.backupCount) +
           (kept.backupCount == 1 ? " file" : " files") + ") take " + sizeText(kept.backupBytes) +
           ". " + limitText(backupsToKeep);
}

// A version that cannot be read is shown on a row of its own.
bool sameContentQuietly(FileSystem& files, const std::string& left, const std::string& right) {
    try {
        return sameContent(files, left, right);
    } catch (const IoError&) {
        return false;
    }
}

// An empty savedAt marks a version that is named by its own file name; otherwise the version comes
// from the undo record and is described by the command and the time of that save.
std::string keptIn(const CareerVersion& version) {
    return version.savedAt.empty()
               ? version.name
               : std::string("rumm.undo, before the ") + recordedCommandName(version.command) +
                     " of " + version.savedAt;
}

// The rows to choose from and the version each restores: one row for each distinct career, as
// the undo record's copy and the backup the same save made hold the same bytes.
struct CareerRows {
    RowChoice choice;
    // Runs parallel to choice.rows: element r is the index in kept.versions that row r restores.
    // The two must grow together, or a row would restore another career than the one it shows.
    std::vector<std::size_t> versionOfRow;
};

CareerRows careerChoice(FileSystem& files, const std::string& profile, const KeptCareers& kept,
                        int backupsToKeep) {
    CareerRows rows{
        {kRestoreCaption, {}, {"Last played", "Size", "Holds", "Kept in"}, {}, "Restore"}, {}};
    // An alias into rows, so that what is filled in through choice is part of the value returned.
    RowChoice& choice = rows.choice;
    choice.heading = profile + "'s career now holds " + totalsText(kept.totalsNow) + ". ";
    choice.heading += kept.versions.empty()
                          ? "No earlier career of " + profile +
                                " is kept yet: each save keeps the career it replaces, and "
                                "\"Make backup copies\" keeps a copy beside it."
                          : "Restore puts the career chosen back; Undo last save then puts "
                            "back the one it replaced.";
    choice.heading += " " + backupsText(kept, backupsToKeep);
    for (std::size_t i = 0; i < kept.versions.size(); ++i) {
        const CareerVersion& version = kept.versions[i];
        // Each version is compared only with those that already have a row, so the first of
        // several equal ones owns the row. With versions A, B, A the rows stand for indices 0 and
        // 1, and the third version only adds its place to row 0.
        const auto same = std::find_if(
            rows.versionOfRow.begin(), rows.versionOfRow.end(), [&](std::size_t shown) {
                return sameContentQuietly(files, kept.versions[shown].path, version.path);
            });
        if (same != rows.versionOfRow.end()) {
            // The last cell is the "Kept in" column, so a new column must go before it or this
            // text lands in the wrong one.
            choice.rows[static_cast<std::size_t>(same - rows.versionOfRow.begin())].back() +=
                " and " + keptIn(version);
            continue;
        }
        choice.rows.push_back({regionalDateAndTimeOf(version.modified), sizeText(version.size),
                               totalsText(version.totals), keptIn(version)});
        rows.versionOfRow.push_back(i);
    }
    return rows;
}

} // namespace

void TForm1::restoreCareerClick() {
    const int row = CLBox2->currentRow();
    // The current row is -1 when no profile is selected; the upper bound keeps row + 1 within the
    // profiles of the catalogue.
    if (row < 0 || row >= catalogue_.profileCount()) {
        platform_.dialogs.messageBox("Select a profile in the list first: its kept careers are "
                                     "listed for it.",
                                     kRestoreCaption, MessageIcon::None);
        return;
    }
    // The list holds the profiles in catalogue order.
    const std::string profile = catalogue_.profile(row + 1).folder;
    const std::string& root = catalogue_.gameRoot;
    const KeptCareers kept = keptCareers(platform_.files, root, profile);
    const CareerRows rows =
        careerChoice(platform_.files, profile, kept, catalogue_.options.backupsToKeep);
    const std::optional<std::size_t> chosen = platform_.dialogs.chooseRow(rows.choice);
    // Closing the box without a choice ends here, before the gate is passed and before anything is
    // changed. The size test keeps the index below within versionOfRow, also when there were no
    // rows at all.
    if (!chosen || *chosen >= rows.versionOfRow.size()) {
        return;
    }
    // The lock is held to the end of the function, so it covers the restore, the reading of the
    // folder and the closing message.
    const std::optional<FolderLock> lock = passGateFor(FolderCommand::RestoreCareer);
    if (!lock) {
        return;
    }
    const std::vector<std::string> registered = registeredSceneryFolders(catalogue_);
    // The row number must go through versionOfRow, since merged versions make rows and versions
    // differ. The reference points into the local kept, so it still holds after the catalogue is
    // read again and can be used in the message.
    const CareerVersion& version = kept.versions[rows.versionOfRow[*chosen]];
    const bool restored = restoreCareer(platform_.files, platform_.dialogs, root, kept, version,
                                        registered, catalogue_.options.undoSaves, clock_);
    // The save's check for changes behind the window's back sees the restore as the window's.
    readGameFolderAgain(true);
    // Nothing in the window shows a career: the player is told in a box.
    if (restored) {
        platform_.dialogs.messageBox(careerVersionText(profile, version) +
                                         " is back. Undo last save puts back the career it "
                                         "replaced.",
                                     kRestoreCaption, MessageIcon::None);
    }
}

void TForm1::backupsToKeepClick() {
    // The first count may be 0, which limitText() words as keeping them all; the second starts at
    // 1, so at least one save stays within the reach of Undo.
    const std::optional<std::vector<int>> counts = platform_.dialogs.askCounts(
        {kKeepCaption,
         "\"Make backup copies\" keeps each profile's old career and profile files at every "
         "save. How many of each should the saves keep? When a save updates a profile, older "
         "copies that the manager made go to the trash; copies it did not make stay.\n\nEach "
         "save also keeps what it replaces, so that it can be undone: how many saves should "
         "Undo reach back?",
         {{"Backups to keep of each file:", catalogue_.options.backupsToKeep, 0, kMostBackupsToKeep,
           "all"},
          {"Saves to undo:", catalogue_.options.undoSaves, 1, kMostUndoSaves}}});
    // The answers come in the order of the fields above: index 0 is the backups, index 1 the saves
    // to undo. Without an answer neither option changes and the window is not marked.
    if (counts && counts->size() == 2) {
        setBackupsToKeep((*counts)[0]);
        setUndoSaves((*counts)[1]);
    }
}

void TForm1::setUndoSaves(int count) {
    catalogue_.options.undoSaves = count;
    showUnsavedMark();
}

void TForm1::setBackupsToKeep(int count) {
    catalogue_.options.backupsToKeep = count;
    // The tooltip quotes the limit, so it would show the old number if it were not renewed
    // together with the option.
    showBackupLimit();
    showUnsavedMark();
}

void TForm1::showBackupLimit() {
    CBBup->setToolTip(QString::fromStdString(
        "Keep each profile's old career and profile files beside them at every save. " +
        limitText(catalogue_.options.backupsToKeep) + " Right-click to change how many."));
}

} // namespace zelk::ui
