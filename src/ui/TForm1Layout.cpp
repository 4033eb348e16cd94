// The main window's controls: names, places, sizes and captions as the form defines them.
#include "ui/Artwork.h"
#include "ui/TForm1.h"

#include <QMenu>

namespace zelk::ui {
namespace {

// Builds the controls of the window in code: the left panel and top row, the car page and the
// track page. Small helpers create a control and hand it to place(), which names it, moves it and
// sizes it, either to the numbers given or, without a width, to its content. Both list pages come
// from listPage(), which writes the new controls into the window's members through references; the
// info boxes beside the lists are added afterwards, as they need the page as their parent.
// Coordinates are pixels relative to the parent.
template <typename Widget>
Widget* place(Widget* widget, const char* name, int x, int y, int width = -1, int height = -1) {
    widget->setObjectName(name);
    widget->move(x, y);
    if (width > 0) {
        widget->resize(width, height);
    } else {
        widget->adjustSize();
    }
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
    return place(new QLabel(text, parent), name, x, y);
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y, int width,
                    int height) {
    return place(new QPushButton(text, parent), name, x, y, width, height);
}

// The icon is 32 pixels in a button of 40, which leaves 4 on each side; the buttons sit at x 2, 47
// and 92, so 5 pixels lie between them.
QToolButton* speedButton(QWidget* parent, const char* name, const QIcon& icon, int x) {
    auto* speed = place(new QToolButton(parent), name, x, 6, 40, 40);
    speed->setIcon(icon);
    speed->setIconSize(QSize(32, 32));
    speed->setAutoRaise(true);
    return speed;
}

QFrame* separator(QWidget* parent, const char* name, int y) {
    auto* line = place(new QFrame(parent), name, 2, y, 129, 2);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The parts of a list page at their common places: the count label, the filter box and, below
// it, the check list.
struct ListPageParts {
    const char* name;
    QString caption;
    // A reference to the caller's pointer, as are filter, install and list: listPage() assigns
    // through it, so the member of the window may still be unset when the parts are put together.
    QLabel*& count;
    const char* countName;
    QString countText;
    FilterBox*& filter;
    const char* filterName;
    QString filterAccessibleName;
    QPushButton*& install;
    const char* installName;
    CheckListBox*& list;
    const char* listName;
};

QWidget* listPage(QTabWidget* pages, const ListPageParts& parts) {
    // Made without a parent, since addTab() below makes the tab widget its owner.
    auto* page = new QWidget;
    page->setObjectName(parts.name);
    pages->addTab(page, parts.caption);
    parts.count = label(page, parts.countName, parts.countText, 8, 2);
    // The filter box and the install button share the 313 pixels of the list's width: the button
    // ends at 313 and the filter stops 2 pixels before it.
    parts.filter =
        place(new FilterBox(parts.filterAccessibleName, "Type to filter by name or folder", page),
              parts.filterName, 0, 16, 313 - TForm1::kInstallWidth - 2, TForm1::kFilterHeight);
    parts.install = button(page, parts.installName, "Install…", 313 - TForm1::kInstallWidth, 16,
                           TForm1::kInstallWidth, TForm1::kFilterHeight);
    parts.install->setToolTip("Install cars and sceneries from downloaded archives (zip, 7z, rar, "
                              "tar), or drop the archives on the window (Ctrl+O). Right-click "
                              "for a folder unpacked from one (Ctrl+Shift+O).");
    // The filter's height is added to the top and taken off the height, so the list ends at 16 +
    // 379 = 395 whatever kFilterHeight is.
    parts.list = place(new CheckListBox(page), parts.listName, 0, 16 + TForm1::kFilterHeight, 313,
                       379 - TForm1::kFilterHeight);
    return page;
}

// A check box that only shows a value: it is disabled for the mouse and takes no focus, while code
// can still set its tick.
QCheckBox* displayOnlyBox(QWidget* parent, const char* name, const QString& text, int y) {
    auto* box = place(new QCheckBox(text, parent), name, 8, y);
    box->setEnabled(false);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

void TForm1::createLeftPanel() {
    SBSave = speedButton(this, "SBSave", saveIcon(), 2);
    SBSave->setToolTip("Save all changes");
    SB_ZELK = speedButton(this, "SB_ZELK", singlePlayerIcon(), 47);
    SB_ZELKMP = speedButton(this, "SB_ZELKMP", multiPlayerIcon(), 92);
    Button1 = button(this, "Button1", "Edit ZELK Settings", 2, 48, 130, 25);
    separator(this, "Bevel1", 76);
    Label2 = label(this, "Label2", "Profiles To Alert:", 10, 82);
    CLBox2 = place(new CheckListBox(this), "CLBox2", 2, 96, 129, 73);
    InstallFolder = new QAction("Install an unpacked &folder…", this);
    InstallFolder->setObjectName("InstallFolder");
    // The list's context menu is made of the actions added to it, which is what ActionsContextMenu
    // below asks for; without that policy a right-click would not show them.
    RestoreCareer = new QAction("&Restore a career…", CLBox2);
    RestoreCareer->setObjectName("RestoreCareer");
    CLBox2->addAction(RestoreCareer);
    KeepBackups = new QAction("Backups to &keep…", this);
    KeepBackups->setObjectName("KeepBackups");
    CLBox2->addAction(KeepBackups);
    CLBox2->setContextMenuPolicy(Qt::ActionsContextMenu);
    CBBup = place(new QCheckBox("Make backup copies", this), "CBBup", 3, 172);
    // The same action object as in the profile list, so a change to its text or state shows in
    // both menus and one connection serves both.
    CBBup->addAction(KeepBackups);
    CBBup->setContextMenuPolicy(Qt::ActionsContextMenu);
    separator(this, "Bevel2", 192);
    Label12 = label(this, "Label12", "Selection", 48, 198);
    BAll = button(this, "BAll", "All", 2, 216, 33, 25);
    BNone = button(this, "BNone", "None", 34, 216, 41, 25);
    BRevert = button(this, "BRevert", "Revert", 74, 216, 57, 25);
    Label13 = label(this, "Label13", "Selection Presets", 12, 250);
    Label14 = label(this, "Label14", "Set", 108, 250);
    // Presets count from one in names and in the catalogue, but from zero in the arrays: preset 1
    // is BChoose1 at index 0 and y 268, preset 3 is BChoose3 at index 2 and y 268 + 2 * 32 = 332.
    for (int p = 1; p <= kPresetCount; ++p) {
        const int y = 268 + (p - 1) * 32;
        const std::string choose = "BChoose" + std::to_string(p);
        const std::string memo = "Bmemo" + std::to_string(p);
        // The caption is read from the catalogue now, so its presets must be there before this
        // panel is built.
        BChoose[static_cast<std::size_t>(p - 1)] =
            button(this, choose.c_str(), QString::fromStdString(catalogue_.preset(p).caption), 2, y,
                   105, 25);
        Bmemo[static_cast<std::size_t>(p - 1)] = button(this, memo.c_str(), "<", 106, y, 25, 25);
    }
    // Has to come after the last preset button, as it finds only controls that exist by now. Just
    // the direct children are taken; the inner parts of a control move along with it.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The profile list spans x 2 to 130 and y 96 to 168 as QRect counts, so the backup check
        // box at y 172 and everything under it in the panel is taken, while the speed buttons and
        // the "Profiles To Alert:" label above are not.
        if (control->x() < CLBox2->geometry().right() &&
            control->y() > CLBox2->geometry().bottom()) {
            // The y of the form is stored beside the control, so a later move can be worked out
            // from it and not from wherever the control stands by then.
            belowProfiles_.emplace_back(control, control->y());
        }
    }
    BAbout = button(this, "BAbout", "About ...", 544, 1, 67, 17);
    // Sized to their captions in keepAnchoredControlsInPlace(), left of About.
    BReview = button(this, "BReview", "Review…", 480, 1, 60, 17);
    // The row beside the page tabs has room for one more button: Redo and History are on the
    // arrow of Undo's, as in an editor's toolbar.
    BUndo = place(new QToolButton(this), "BUndo", 376, 1, 100, 17);
    BUndo->setText("Undo last save…");
    // Splits the button: a click on its face triggers the undo, and only the arrow opens the menu.
    BUndo->setPopupMode(QToolButton::MenuButtonPopup);
    // Needs the button as its parent, since setMenu() does not take ownership of the menu.
    auto* steps = new QMenu(BUndo);
    RedoAction = steps->addAction("Redo…");
    RedoAction->setObjectName("RedoAction");
    // Both, on every system: Qt's Redo is one or the other depending on the platform. The
    // window holds the action too, so that its keys work while the menu is closed.
    RedoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    addAction(RedoAction);
    HistoryAction = steps->addAction("History…");
    HistoryAction->setObjectName("HistoryAction");
    BUndo->setMenu(steps);
    StatusBarLine = new QFrame(this);
    StatusBarLine->setObjectName("StatusBarLine");
    StatusBarLine->setFrameShape(QFrame::HLine);
    StatusBarLine->setFrameShadow(QFrame::Sunken);
    StatusLine = label(this, "StatusLine", "", 6, 0);
    SaveBar = place(new QProgressBar(this), "SaveBar", 4, 0, 300, 17);
    // Shows steps in place of a percentage, such as 3/12 for the third of twelve.
    SaveBar->setFormat("%v/%m");
    SaveBar->setAlignment(Qt::AlignCenter);
    // Shares its place at the left with the status line, so it starts hidden.
    SaveBar->hide();
    BReview->setToolTip("What the save will do, before it does it (Ctrl+R)");
    BUndo->setToolTip("Put the game folder back as it was before the last save (Ctrl+Z); the "
                      "arrow holds Redo (Ctrl+Y) and the History of the saves");
    RedoAction->setToolTip("Take the game folder forward again to the save the last undo took "
                           "back");
    HistoryAction->setToolTip("The saves that can be undone and redone, and the folder taken to "
                              "one of them");
}

void TForm1::createCarPage() {
    // Assigns Label1, CarFilter, CarInstall and CLBox1 along the way. It has to run first, because
    // the group boxes below take TabSheet1 as their parent; PageControl1 must already exist. The
    // asterisks stand in the caption until RefreshCarQty() writes the real counts.
    TabSheet1 = listPage(PageControl1, {"TabSheet1", "Car Manager", Label1, "Label1",
                                        "Add-on Cars (**/** Selected)", CarFilter, "CarFilter",
                                        "Filter cars", CarInstall, "CarInstall", CLBox1, "CLBox1"});

    // Starts at 319, 6 pixels to the right of the list, which ends at 313.
    GroupBox1 =
        place(new QGroupBox(" Quick Car Info  ", TabSheet1), "GroupBox1", 319, 15, 149, 170);
    const char* const captions[] = {"Class:", "Model:", "Folder:", "RaceClass:"};
    const char* const captionNames[] = {"Label7", "Label8", "Label9", "Label10"};
    const char* const valueNames[] = {"Label3", "Label4", "Label5", "Label11"};
    std::array<QLabel*, 4> values{};
    // Captions stand 37 pixels apart at y 18, 55, 92 and 129, each value 16 below its caption; the
    // last value ends at 161, within the box's height of 170.
    for (std::size_t k = 0; k < 4; ++k) {
        const int y = 18 + static_cast<int>(k) * 37;
        label(GroupBox1, captionNames[k], captions[k], 8, y);
        // The size is fixed at 128 by 16 and does not follow the text, which is why
        // CLBox1ClickCheck() sets the longer values with setTextShowingCut().
        values[k] = place(new QLabel("***", GroupBox1), valueNames[k], 16, y + 16, 128, 16);
    }
    // The order must match captions: CLBox1ClickCheck() writes the class to Label3, the model to
    // Label4, the folder to Label5 and the race class to Label11.
    Label3 = values[0];
    Label4 = values[1];
    Label5 = values[2];
    Label11 = values[3];

    // The position of an entry is its meaning: the index goes to carListPieces() and is stored as
    // options.displayFormat. Moving or inserting an entry would change what the stored numbers
    // select.
    RGDisplay = place(new RadioGroup(" Display Format  ",
                                     {"Class Model", "RC. Class Model", "Class Model (Folder)",
                                      "RC. Class Model (Folder)", "Folder (Class Model)", "Folder"},
                                     TabSheet1),
                      "RGDisplay", 319, 192, 149, 153);
    CBSort = place(new QCheckBox("Sort cars in list", TabSheet1), "CBSort", 323, 362);
}

void TForm1::createTrackPage() {
    // As on the car page, this fills Label6, SceneryFilter, SceneryInstall and CLBox3 and gives
    // the boxes below their parent.
    TabSheet2 = listPage(PageControl1,
                         {"TabSheet2", "Track Manager", Label6, "Label6",
                          "Add-on Sceneries (**/** Selected)", SceneryFilter, "SceneryFilter",
                          "Filter sceneries", SceneryInstall, "SceneryInstall", CLBox3, "CLBox3"});

    GroupBox2 =
        place(new QGroupBox(" Quick Tracks Info  ", TabSheet2), "GroupBox2", 319, 15, 149, 286);
    LBox1 = place(new QListWidget(GroupBox2), "LBox1", 8, 16, 133, 89);
    Label15 = label(GroupBox2, "Label15", "Length:", 8, 110);
    // These three show properties of a track and cannot be clicked; they stand 16 pixels apart, at
    // y 128, 144 and 160.
    CheckBox2 = displayOnlyBox(GroupBox2, "CheckBox2", "Stage", 128);
    CheckBox3 = displayOnlyBox(GroupBox2, "CheckBox3", "Checkpoint", 144);
    CheckBox4 = displayOnlyBox(GroupBox2, "CheckBox4", "Off-road", 160);
    Label18 = label(GroupBox2, "Label18", "Pavement:", 8, 182);
    Label19 = label(GroupBox2, "Label19", "Terrain:", 8, 198);
    Label16 = label(GroupBox2, "Label16", "Author:", 8, 218);
    Label17 = label(GroupBox2, "Label17", "Converter:", 8, 234);
    Button2 = button(GroupBox2, "Button2", "View Release Notes", 8, 252, 131, 25);

    // The info box is taller here than on the car page and ends at 15 + 286 = 301, so this group
    // starts at 304 and has to stay low: it ends at 361, above the sort box at 370.
    RGDisplay2 = place(new RadioGroup(" Display Format  ", {"Title", "Title (Folder)"}, TabSheet2),
                       "RGDisplay2", 319, 304, 149, 57);
    CBSort2 = place(new QCheckBox("Sort sceneries in list", TabSheet2), "CBSort2", 323, 370);
}

} // namespace zelk::ui
