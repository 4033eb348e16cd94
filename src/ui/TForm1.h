#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/SavedChoices.h"
#include "commands/CommandRules.h"
#include "platform/FolderLock.h"
#include "platform/Platform.h"
#include "save/BackupClock.h"
#include "save/GameFolderState.h"
#include "save/UndoHistory.h"
#include "settings/SettingsTarget.h"
#include "startup/StartupScan.h"
#include "ui/CheckListBox.h"
#include "ui/FilterBox.h"
#include "ui/RadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <optional>

namespace zelk::ui {

class TAboutForm;
class TForm2;
class TForm4;

// The main window (unit QX_Manager_unit1). Components keep their form names as object names;
// the window's size is counted with its frame, as the settings file stores it.
class TForm1 : public QWidget, private StartupObserver, private SettingsTarget {
    Q_OBJECT
public:
    static constexpr int kFrameWidth = 8;
    static constexpr int kFrameHeight = 27;
    // The filter box above each list; the list starts that much lower.
    static constexpr int kFilterHeight = 23;
    static constexpr const char* kWindowTitle = "ZELK Manager by Jalvo";
    // The status bar along the bottom edge, below the form's own controls: the form keeps its
    // size and places (formHeight() leaves the bar out), the window is that much taller.
    static constexpr int kStatusBarHeight = 20;
    // "Install…" beside each filter box.
    static constexpr int kInstallWidth = 62;

    TForm1(Platform platform, std::string gameRoot);

    // Start-up: progress window, settings file, the three scans, then the window is shown.
    void FormCreateAction_Scan();
    void attachReleaseNotes(TForm4* releaseNotes) { releaseNotes_ = releaseNotes; }
    void attachSetName(TForm2* setName);

    Catalogue& catalogue() { return catalogue_; }
    int formWidth() const { return width() + kFrameWidth; }
    int formHeight() const { return height() + kFrameHeight - kStatusBarHeight; }
    void setFormSize(int width, int height);

    // Car list (Car Manager page).
    void RefreshCarList();
    void RefreshCarQty();
    void CLBox1ClickCheck();
    void CBSortClick();
    void CLBox1DblClick();
    // "All" (true) or "None" (false), on the list of the page shown: on its shown lines only
    // while a filter hides some.
    void AllorNone(bool ticked);

    // Scenery list (Track Manager page).
    void RGDisplay2Click();
    void CLBox3ClickCheck();
    void GetTrackInfo();
    void RefreshScnQty();
    void Button2Click();

    void PageControl1Change();
    void FormResize();

    // Save and revert (left panel). The save tells whether it completed; it does not start
    // while another save of the game folder runs or while the game does.
    bool SBSaveClick();
    // No program of the game runs from its folder, or the player closed it and chose Retry;
    // false when the player cancelled. For starting a program that changes nothing itself.
    bool gameClosed();
    // The checks before a command that changes the game folder, answered as the rules say in
    // the window: the player may wait for the game or another command and retry, is told why
    // the command may not go on, and a cut-short undo is completed first (the folder then read
    // again). The folder's lock while the command runs; nothing when it may not go on.
    std::optional<FolderLock> passGateFor(FolderCommand command);
    // Forgets the choices of a save cut short, under the folder lock.
    void discardCutShortSave();
    // The game folder holds what the window read (or what its last save wrote). When it
    // changed behind the window's back, says what changed and offers to read it again; false
    // then, so that nothing is saved over the changes.
    bool folderUnchangedSinceRead();
    // Reads the game folder again as the start-up does. Keeping the changes, the ticks the
    // player changed stay for the items still there, and the options and presets stay; else
    // everything shows the folder as it is.
    void readGameFolderAgain(bool keepChanges);
    // F5: asks about unsaved changes first, then reads the folder again.
    void readAgainClick();
    // A save cut short since the last start: offers to complete it with the choices its
    // journal kept, and does so on Yes.
    void saveWasCutShort(Platform& platform,
                         const std::optional<std::vector<std::string>>& journal) override;
    // An undo cut short, met at the start under the folder's lock: offers to complete it now,
    // later (before anything else changes the folder) or to discard it.
    void undoWasCutShort(Platform& platform, const std::string& gameRoot) override;
    void Revert();
    // "Review…": the plan of the save in plain words, from which the player saves or
    // goes back.
    void reviewClick();
    // Undo (Ctrl+Z) and Redo (Ctrl+Y, Ctrl+Shift+Z): one step back or forward through the
    // folder's history of saves, each shown first; History: the steps, and the folder taken to
    // the one the player chooses.
    void undoClick();
    void redoClick();
    void historyClick();
    // "Restore a career…" on the profile list: the kept careers of the selected profile, and
    // the one the player chooses put back, as a change the undo takes back.
    void restoreCareerClick();
    // "Remove…" (or Delete) on the car or scenery list: the selected add-ons set aside, moved
    // to the trash by the next save; on lines all set aside already, kept instead.
    void removeClick(CheckListBox* list);
    // "Backups to keep…" on the profile list and on "Make backup copies": the limit the saves
    // keep each profile's stamped backups to.
    void backupsToKeepClick();
    // The limit in the tooltip of "Make backup copies".
    void showBackupLimit();
    // "Install…" (or Ctrl+O): asks for archives, then installs them as a drop does.
    void installClick();
    // "Install an unpacked folder…" (the menu of "Install…", or Ctrl+Shift+O): a folder
    // unpacked from an archive, installed as a dropped one.
    void installFolderClick();
    // Lists what the archives hold, asks, installs under the game folder's lock and reads the
    // folder again, keeping the player's ticks: installed cars show ticked, sceneries unticked.
    void installArchives(const std::vector<std::string>& archives);

    // Selection presets: "Set" p applies preset p, "<" p asks for its name and stores the
    // ticks into the preset current when the name is given.
    void SetFav(int p);
    void AddFav1(int p);
    void AddFav2();

    // The game's programs: single-player and multi-player save and close the manager first.
    void SB_ZELKClick();
    void SB_ZELKMPClick();
    void Button1Click();
    void BAboutClick();
    void attachAbout(TAboutForm* about) { about_ = about; }

    // Left panel.
    QToolButton* SBSave;
    QToolButton* SB_ZELK;
    QToolButton* SB_ZELKMP;
    QPushButton* Button1;
    QLabel* Label2;
    CheckListBox* CLBox2;
    QCheckBox* CBBup;
    QLabel* Label12;
    QPushButton* BAll;
    QPushButton* BNone;
    QPushButton* BRevert;
    QLabel* Label13;
    QLabel* Label14;
    std::array<QPushButton*, kPresetCount> BChoose;
    std::array<QPushButton*, kPresetCount> Bmemo;
    // The left panel's controls under the profile list, at their places in the default size:
    // the list takes the height the window gains, and they move down with its bottom.
    std::vector<std::pair<QWidget*, int>> belowProfiles_;
    QPushButton* BAbout;
    QPushButton* BReview;
    QToolButton* BUndo;
    QAction* RedoAction;
    QAction* HistoryAction;
    // On the profile list's context menu.
    QAction* RestoreCareer;
    // On the car and the scenery list's context menus.
    QAction* RemoveCar;
    QAction* RemoveScenery;
    // On the menu of both "Install…" buttons (right-click or the menu key).
    QAction* InstallFolder;
    // On the profile list's context menu and on "Make backup copies".
    QAction* KeepBackups;
    // What the last save did, in the status bar along the bottom edge; empty until a save and
    // again once the choices change.
    QFrame* StatusBarLine; // the status bar's top edge
    QLabel* StatusLine;
    // In the status line's place while a save that takes long runs.
    QProgressBar* SaveBar;

    // Pages.
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;

    // Car Manager page.
    QLabel* Label1;
    FilterBox* CarFilter;
    QPushButton* CarInstall;
    CheckListBox* CLBox1;
    QGroupBox* GroupBox1;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label11;
    RadioGroup* RGDisplay;
    QCheckBox* CBSort;

    // Track Manager page.
    QLabel* Label6;
    FilterBox* SceneryFilter;
    QPushButton* SceneryInstall;
    CheckListBox* CLBox3;
    QGroupBox* GroupBox2;
    QListWidget* LBox1;
    QLabel* Label15;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QLabel* Label18;
    QLabel* Label19;
    QLabel* Label16;
    QLabel* Label17;
    QPushButton* Button2;
    RadioGroup* RGDisplay2;
    QCheckBox* CBSort2;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Archives dropped on the window are installed.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createLeftPanel();
    void createCarPage();
    void createTrackPage();
    void connectHandlers();
    // Tab follows the window: the left panel top to bottom, the page tabs, the list, the panel
    // on the right. Controls that show only a picture or a list get names for screen readers.
    void makeKeyboardAndReaderFriendly();
    void keepAnchoredControlsInPlace();
    // Fits the window into the screen's available area, then centres it there.
    void centreOnScreen();
    void fillProfileList();
    // The title's leading "*" while the choices differ from what the game folder holds. Called
    // where choices change, not where only the view does (a filter keystroke).
    void showUnsavedMark();
    bool hasUnsavedChanges() const;
    // Unsaved changes: asks to save, discard or cancel; true when the player may go on (saved,
    // or chose Discard, or nothing was unsaved).
    bool unsavedChangesSettled(const std::string& question);
    // What the game folder holds now is what the window shows; unknown when it cannot be read,
    // and then the save meets that failure itself.
    void rememberFolderAsRead();
    void launch(const char* programName, bool saveAndClose);
    // count steps that way, each shown first; stops at the first one not taken, then reads the
    // folder again.
    void stepThroughHistory(Direction direction, std::size_t count);
    // One step under the folder's lock: what the status line says of it once taken; nothing
    // when it was not (changed: whether the folder changed even so).
    std::optional<std::string> takeOneStep(Direction direction, bool& changed);
    // A change from the settings file runs the control's handler, as a click would.
    void selectRunningHandler(RadioGroup* group, int item, void (TForm1::*handler)());
    void tickRunningHandler(QCheckBox* box, bool ticked, void (TForm1::*handler)());

    // StartupObserver
    SettingsTarget& settingsTarget() override { return *this; }
    void carsScanned(bool carsFolderFound) override;
    void sceneriesScanned(SceneryScanOutcome outcome) override;
    void profilesScanned(bool profilesFolderFound) override;

    // SettingsTarget: each change runs the control's handler, as a click would.
    void setWindowWidth(int width) override;
    void setWindowHeight(int height) override;
    void setMaximised(bool maximised) override;
    void setDisplayFormat(int item) override;
    void setDisplayFormat2(int item) override;
    void setMakeBackups(bool ticked) override;
    void setSortList(bool ticked) override;
    void setSortList2(bool ticked) override;
    void setBackupsToKeep(int count) override;
    void setUndoSaves(int count) override;
    void setPresetCaption(int p, const std::string& caption) override;

    Platform platform_;
    LocalClock clock_;
    Catalogue catalogue_;
    std::optional<GameFolderState> folderAsRead_;
    // The choices as the game folder held them when read or last saved; the player's changes
    // are what differs from them.
    SavedChoices saved_;
    TForm4* releaseNotes_ = nullptr;
    TForm2* setName_ = nullptr;
    TAboutForm* about_ = nullptr;
};

} // namespace zelk::ui
