/*
 * Builds the main window, connects its controls to their handlers, runs the start-up and lays the
 * controls out for each window size. The catalogue holds the choices and options, and the controls
 * show and change them. During runStartupScans the window is called back as observer, to fill its
 * lists, and as settings target, whose setters act like a user's clicks. Sizes come in two
 * measures: the form size counts a frame and leaves out the status bar, while width() and height()
 * are the widget's own. The constructor must have made all the controls before handlers are
 * connected or a layout runs.
 */
#include "ui/TForm1.h"

#include "startup/GameFolderCheck.h"
#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

namespace zelk::ui {
namespace {

// Design sizes from which the anchored controls keep their distance to the right and bottom.
constexpr int kDesignClientWidth = 612;
// Page size at a form of 620 x 450, where FormResize gives 620 - 144 = 476 and 450 - 27 = 423.
// keepAnchoredControlsInPlace measures growth from these, so they must change together with the
// positions written there.
constexpr int kDesignPageWidth = 476;
constexpr int kDesignProfileListHeight = 73;
constexpr int kDesignPageHeight = 423;

// Takes the messages of a start-up in a folder that is no game, where every piece is missing:
// one message says why instead of one for each.
class UnheardDialogs : public Dialogs {
public:
    void messageBox(const std::string&, const std::string&, MessageIcon) override {}
};

// Alt and the letter: its first place in the caption becomes the mnemonic.
QString withMnemonic(const QString& caption, QChar letter) {
    // The search is case-sensitive: "None" with 'o' becomes "N&one", while a letter that is not
    // found leaves the caption as it was.
    const qsizetype at = caption.indexOf(letter);
    return at < 0 ? caption : QString(caption).insert(at, '&');
}

} // namespace

TForm1::TForm1(Platform platform, std::string gameRoot) : platform_(platform) {
    catalogue_.gameRoot = std::move(gameRoot);
    setObjectName("Form1");
    setWindowTitle(kWindowTitle);
    setMinimumSize(kMinimumWindowWidth - kFrameWidth,
                   kMinimumWindowHeight - kFrameHeight + kStatusBarHeight);
    setAcceptDrops(true);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(136, 0, kDesignPageWidth, kDesignPageHeight);
    createLeftPanel();
    createCarPage();
    createTrackPage();
    for (QLabel* changing : {Label15, Label18, Label19, Label16, Label17}) {
        changing->resize(133, changing->height());
    }
    // Done before connectHandlers, so this page change does not run PageControl1Change;
    // FormCreateAction_Scan calls it once the lists are filled.
    PageControl1->setCurrentIndex(1);
    // Lays out all controls through FormResize, so both pages and the left panel must exist by
    // now.
    setFormSize(kMinimumWindowWidth, kMinimumWindowHeight);
    connectHandlers();
    makeKeyboardAndReaderFriendly();
    // Each list takes its ticks from one flag of its catalogue entries: enabled for cars, ticked
    // for profiles and sceneries.
    CLBox1->setTicks(ticksIn(catalogue_.cars, &CarEntry::enabled));
    CLBox2->setTicks(ticksIn(catalogue_.profiles, &ProfileEntry::ticked));
    CLBox3->setTicks(ticksIn(catalogue_.sceneries, &SceneryEntry::ticked));
}

// Must run only once per window: withMnemonic on "&None" with 'N' would give "&&None", which Qt
// draws as a plain ampersand without a mnemonic.
void TForm1::makeKeyboardAndReaderFriendly() {
    SBSave->setAccessibleName("Save");
    SB_ZELK->setAccessibleName("Save and start ZELK single-player");
    SB_ZELKMP->setAccessibleName("Save and start ZELK multi-player");
    CLBox1->setAccessibleName("Add-on cars");
    CLBox2->setAccessibleName("Profiles to alert");
    CLBox3->setAccessibleName("Add-on sceneries");
    LBox1->setAccessibleName("Tracks of the scenery");
    // "Set" heads the column of the buttons that store presets; alone it means nothing.
    Label14->setAccessibleName("Set: the buttons below store the ticked cars as presets");
    // A reader would say "less than" for the "<" caption.
    for (int p = 1; p <= kPresetCount; ++p) {
        // Presets count from 1 for the player and in the handlers, while the button arrays count
        // from 0, hence p - 1 for the index.
        const QString what = QString("Store the ticked cars as preset %1").arg(p);
        Bmemo[static_cast<std::size_t>(p - 1)]->setAccessibleName(what);
        Bmemo[static_cast<std::size_t>(p - 1)]->setToolTip(what);
    }
    // One letter each among the controls shown together: the left panel, the status bar's
    // buttons and the page shown. The pages' own controls share letters, as one page shows.
    const std::pair<QAbstractButton*, char> mnemonics[] = {
        {Button1, 'S'},        {CBBup, 'b'},   {BAll, 'A'},    {BNone, 'N'},      {BRevert, 'R'},
        {BAbout, 'o'},         {BReview, 'e'}, {BUndo, 'U'},   {CarInstall, 'I'}, {CBSort, 'l'},
        {SceneryInstall, 'I'}, {CBSort2, 'l'}, {Button2, 'V'},
    };
    for (const auto& [control, letter] : mnemonics) {
        control->setText(withMnemonic(control->text(), QChar(letter)));
    }
    // A label passes its mnemonic on to its buddy, so Alt+P focuses CLBox2 once setBuddy below has
    // run. Without a buddy the label would show the ampersand itself.
    Label2->setText(withMnemonic(Label2->text(), 'P'));
    for (int page = 0; page < PageControl1->count(); ++page) {
        PageControl1->setTabText(page, withMnemonic(PageControl1->tabText(page), page ? 'T' : 'C'));
    }
    Label1->setBuddy(CLBox1);
    Label2->setBuddy(CLBox2);
    Label6->setBuddy(CLBox3);

    std::vector<QWidget*> order = {SBSave, SB_ZELK, SB_ZELKMP, Button1, CLBox2,
                                   CBBup,  BAll,    BNone,     BRevert};
    for (std::size_t p = 0; p < BChoose.size(); ++p) {
        order.push_back(BChoose[p]);
        order.push_back(Bmemo[p]);
    }
    order.push_back(PageControl1);
    order.push_back(CarFilter);
    order.push_back(CarInstall);
    order.push_back(CLBox1);
    for (QRadioButton* item : RGDisplay->findChildren<QRadioButton*>()) {
        order.push_back(item);
    }
    order.insert(order.end(), {CBSort, SceneryFilter, SceneryInstall, CLBox3, LBox1, Button2});
    for (QRadioButton* item : RGDisplay2->findChildren<QRadioButton*>()) {
        order.push_back(item);
    }
    order.insert(order.end(), {CBSort2, BUndo, BReview, BAbout});
    // setTabOrder only puts the second widget after the first, so the chain has to be built pair
    // by pair from the front: a-b, then b-c, then c-d.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

// Qt drops signal arguments that a slot does not take, which lets clicked(bool) or a row number
// drive handlers without parameters. Call this once only: a second call would connect everything
// twice and run each handler twice per click.
void TForm1::connectHandlers() {
    connect(CLBox1, &CheckListBox::clickCheck, this, &TForm1::CLBox1ClickCheck);
    connect(CLBox1, &QListView::doubleClicked, this, &TForm1::CLBox1DblClick);
    connect(RGDisplay, &RadioGroup::clicked, this, &TForm1::CBSortClick);
    // clicked comes from the user, not from setChecked(), so code that sets this box must call the
    // handler itself, as tickRunningHandler does.
    connect(CBSort, &QCheckBox::clicked, this, &TForm1::CBSortClick);
    connect(SBSave, &QToolButton::clicked, this, &TForm1::SBSaveClick);
    connect(SB_ZELK, &QToolButton::clicked, this, &TForm1::SB_ZELKClick);
    connect(SB_ZELKMP, &QToolButton::clicked, this, &TForm1::SB_ZELKMPClick);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(BAbout, &QPushButton::clicked, this, &TForm1::BAboutClick);
    connect(BReview, &QPushButton::clicked, this, &TForm1::reviewClick);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this), &QShortcut::activated, this,
            &TForm1::reviewClick);
    connect(BUndo, &QPushButton::clicked, this, &TForm1::undoClick);
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this,
            &TForm1::undoClick);
    connect(RedoAction, &QAction::triggered, this, &TForm1::redoClick);
    connect(HistoryAction, &QAction::triggered, this, &TForm1::historyClick);
    connect(RestoreCareer, &QAction::triggered, this, &TForm1::restoreCareerClick);
    for (auto [list, action, name] : {std::tuple{CLBox1, &RemoveCar, "RemoveCar"},
                                      std::tuple{CLBox3, &RemoveScenery, "RemoveScenery"}}) {
        *action = new QAction("&Remove…", list);
        (*action)->setObjectName(name);
        (*action)->setShortcut(QKeySequence::Delete);
        (*action)->setShortcutContext(Qt::WidgetShortcut);
        // Adding the action to the list gives it both its context menu entry and the widget for
        // its shortcut. With Qt::WidgetShortcut, Delete works only while that list has the focus,
        // so the key pressed elsewhere does not run removeClick.
        list->addAction(*action);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        // The list pointer is copied into the lambda, as the loop variable is gone by the time the
        // action fires.
        connect(*action, &QAction::triggered, this, [this, list = list] { removeClick(list); });
    }
    connect(KeepBackups, &QAction::triggered, this, &TForm1::backupsToKeepClick);
    showBackupLimit();
    connect(BRevert, &QPushButton::clicked, this, &TForm1::Revert);
    for (QPushButton* install : {CarInstall, SceneryInstall}) {
        connect(install, &QPushButton::clicked, this, &TForm1::installClick);
        install->addAction(InstallFolder);
        install->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    // One action serves both install buttons, so it is connected once, outside the loop; inside,
    // one choice would run the handler twice.
    connect(InstallFolder, &QAction::triggered, this, &TForm1::installFolderClick);
    connect(new QShortcut(QKeySequence("Ctrl+Shift+O"), this), &QShortcut::activated, this,
            &TForm1::installFolderClick);
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this,
            &TForm1::installClick);
    for (int p = 1; p <= kPresetCount; ++p) {
        const auto index = static_cast<std::size_t>(p - 1);
        connect(BChoose[index], &QPushButton::clicked, this, [this, p] { SetFav(p); });
        connect(Bmemo[index], &QPushButton::clicked, this, [this, p] { AddFav1(p); });
    }
    connect(BAll, &QPushButton::clicked, this, [this] { AllorNone(true); });
    connect(BNone, &QPushButton::clicked, this, [this] { AllorNone(false); });
    connect(CLBox3, &CheckListBox::clickCheck, this, &TForm1::CLBox3ClickCheck);
    connect(LBox1, &QListWidget::currentRowChanged, this, &TForm1::GetTrackInfo);
    connect(RGDisplay2, &RadioGroup::clicked, this, &TForm1::RGDisplay2Click);
    connect(CBSort2, &QCheckBox::clicked, this, &TForm1::RGDisplay2Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
    for (const auto& [filter, list] :
         {std::pair{CarFilter, CLBox1}, std::pair{SceneryFilter, CLBox3}}) {
        connect(filter, &FilterBox::left, list,
                [list = list] { list->setFocus(Qt::ShortcutFocusReason); });
    }
    connect(CarFilter, &QLineEdit::textChanged, this, [this](const QString& filter) {
        // The filter is set first, because the count and the hints refreshed next are to describe
        // the list as newly filtered.
        CLBox1->setFilter(filter);
        RefreshCarQty();
        PageControl1Change(); // the hints of All and None
    });
    connect(SceneryFilter, &QLineEdit::textChanged, this, [this](const QString& filter) {
        CLBox3->setFilter(filter);
        RefreshScnQty();
        PageControl1Change();
    });
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            &TForm1::SBSaveClick);
    connect(new QShortcut(QKeySequence::Refresh, this), &QShortcut::activated, this,
            &TForm1::readAgainClick);
    // Ctrl+Tab turns the page wherever the focus is, not only once it is inside the pages.
    for (const auto& [keys, step] :
         {std::pair{QKeySequence::NextChild, 1}, std::pair{QKeySequence::PreviousChild, -1}}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step = step] {
            const int pages = PageControl1->count();
            // Adding the page count keeps the remainder from going negative: with two pages, one
            // step back from page 0 gives (0 - 1 + 2) % 2 = 1, where -1 % 2 would be -1 in C++.
            PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + pages) % pages);
        });
    }
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        FilterBox* filter = PageControl1->currentIndex() == 0 ? CarFilter : SceneryFilter;
        filter->setFocus(Qt::ShortcutFocusReason);
        // With the old filter selected, the next typed letter replaces it.
        filter->selectAll();
    });
    // toggled, unlike clicked, also fires when setChecked() changes the box, so a value from the
    // settings file reaches the option by this same path.
    connect(CBBup, &QCheckBox::toggled, this, [this](bool ticked) {
        catalogue_.options.makeBackups = ticked;
        showUnsavedMark();
    });
    connect(CLBox2, &CheckListBox::tickSet, this, &TForm1::showUnsavedMark);
}

void TForm1::FormCreateAction_Scan() {
    // The order matters from here on: the folder's state is remembered before the scans, the
    // choices are recorded after them, and the window appears only once its lists are filled.
    platform_.progress.setBarWidth(0);
    platform_.progress.show();
    const bool gameFolder = isGameFolder(platform_.files, catalogue_.gameRoot);
    // Read before the scans: a change while they run shows as a change at the save.
    rememberFolderAsRead();
    if (gameFolder) {
        runStartupScans(catalogue_, platform_, *this);
    } else {
        UnheardDialogs unheard;
        // Same platform except for the dialogs. The silent object lives only in this block, so the
        // scans must not keep a reference to it.
        Platform quiet{platform_.files, unheard, platform_.progress, platform_.shell};
        runStartupScans(catalogue_, quiet, *this);
    }
    // The setters run by the scans may have updated the mark against the previous saved_. With the
    // fresh record taken, the mark is worked out again, so that loading does not count as a change
    // by the player.
    saved_ = savedChoicesOf(catalogue_);
    showUnsavedMark();
    if (catalogue_.options.fullScreen) {
        showMaximized();
    } else {
        centreOnScreen();
        show();
    }
    // Set for the normal case; in a folder that is no game the loop below replaces both hints with
    // the reason for the disabled button.
    SB_ZELK->setToolTip("Save all changes and launch ZELK single-player.");
    SB_ZELKMP->setToolTip("Save all changes and launch ZELK multi-player.");
    if (!gameFolder) {
        // The element type is spelled out because the list mixes tool buttons and push buttons,
        // from which the compiler cannot deduce a common type.
        for (QAbstractButton* saving :
             std::initializer_list<QAbstractButton*>{SBSave, SB_ZELK, SB_ZELKMP, BReview, BUndo}) {
            saving->setEnabled(false);
            saving->setToolTip("Nothing can be saved: this is not a ZELK game folder.");
        }
        for (QPushButton* install : {CarInstall, SceneryInstall}) {
            install->setEnabled(false);
            install->setToolTip("Nothing can be installed: this is not a ZELK game folder.");
        }
        RestoreCareer->setEnabled(false);
        KeepBackups->setEnabled(false);
        RedoAction->setEnabled(false);
        HistoryAction->setEnabled(false);
        Button1->setEnabled(false);
        Button1->setToolTip("The game's settings program is not here: this is not a ZELK game "
                            "folder.");
    }
    PageControl1Change();
    platform_.progress.close();
    if (!gameFolder) {
        // Stands for all the messages UnheardDialogs swallowed, and comes after the progress
        // window has closed.
        platform_.dialogs.messageBox(notAGameFolderText(catalogue_.gameRoot) +
                                         ". Start the manager in the folder where the game is "
                                         "installed, or with --choose.",
                                     kApplicationTitle, MessageIcon::Warning);
    }
}

void TForm1::carsScanned(bool carsFolderFound) {
    if (carsFolderFound) {
        RefreshCarList();
    }
}

void TForm1::sceneriesScanned(SceneryScanOutcome outcome) {
    switch (outcome) {
    // Runs the handler of the display choice, so the first fill takes the same path as a later
    // click on RGDisplay2 or CBSort2.
    case SceneryScanOutcome::Listed:
        RGDisplay2Click();
        break;
    case SceneryScanOutcome::NoTracksFolder:
        // The list gets a single line giving the reason, with no catalogue index, and the whole
        // page is disabled.
        CLBox3->rebuild({{{{kNoTracksFolderLine}}, {}}}, false);
        TabSheet2->setEnabled(false);
        break;
    case SceneryScanOutcome::NoFrontEndFolder:
        TabSheet2->setEnabled(false);
        break;
    }
}

void TForm1::profilesScanned(bool /*profilesFolderFound*/) {
    // Runs whether or not the folder was found; with no profiles the list is rebuilt from no lines
    // and ends up empty.
    fillProfileList();
}

void TForm1::fillProfileList() {
    std::vector<ListLine> lines;
    for (int i = 0; i < catalogue_.profileCount(); ++i) {
        // profile() counts from 1 but the line carries the index from 0: the first profile is
        // profile(1) with index 0.
        const ProfileEntry& profile = catalogue_.profile(i + 1);
        lines.push_back({{{profile.folder, TextSource::FolderName}}, profile.folder, i});
    }
    CLBox2->rebuild(lines, false);
}

void TForm1::setWindowWidth(int width) {
    // Width and height arrive in separate calls, so each setter passes on the current value of the
    // other. setFormSize raises values below the minimum.
    setFormSize(width, formHeight());
}

void TForm1::setWindowHeight(int height) {
    setFormSize(formWidth(), height);
}

void TForm1::setMaximised(bool maximised) {
    // Taken into account when the window is first shown, at the end of start-up.
    catalogue_.options.fullScreen = maximised;
}

void TForm1::setDisplayFormat(int item) {
    selectRunningHandler(RGDisplay, item, &TForm1::CBSortClick);
}

void TForm1::setDisplayFormat2(int item) {
    selectRunningHandler(RGDisplay2, item, &TForm1::RGDisplay2Click);
}

void TForm1::setMakeBackups(bool ticked) {
    // Needs no call of a handler: a change of the box emits toggled, whose connection stores the
    // option and refreshes the mark.
    CBBup->setChecked(ticked);
}

void TForm1::setSortList(bool ticked) {
    tickRunningHandler(CBSort, ticked, &TForm1::CBSortClick);
}

void TForm1::setSortList2(bool ticked) {
    tickRunningHandler(CBSort2, ticked, &TForm1::RGDisplay2Click);
}

void TForm1::selectRunningHandler(RadioGroup* group, int item, void (TForm1::*handler)()) {
    // The handler runs only on a real change, and after the new item is set, so that it sees the
    // new choice.
    if (group->itemIndex() != item) {
        group->setItemIndex(item);
        (this->*handler)();
    }
}

void TForm1::tickRunningHandler(QCheckBox* box, bool ticked, void (TForm1::*handler)()) {
    if (box->isChecked() != ticked) {
        // setChecked() does not emit clicked, the signal these boxes are connected by, so the call
        // below is the only run of the handler. Connected by toggled, it would run twice.
        box->setChecked(ticked);
        (this->*handler)();
    }
}

void TForm1::setPresetCaption(int p, const std::string& caption) {
    // p counts from 1. The catalogue keeps the caption as given; only the button gets the text
    // converted for display.
    catalogue_.preset(p).caption = caption;
    setTextShowingCut(BChoose[static_cast<std::size_t>(p - 1)], toDisplay(caption));
    showUnsavedMark();
}

void TForm1::setFormSize(int width, int height) {
    // Turns the form size into the widget's size. Above the minimums, 800 x 600 becomes 792 x 593
    // (600 - 27 + 20), and formWidth() and formHeight() give 800 and 600 back.
    resize(std::max(width, kMinimumWindowWidth) - kFrameWidth,
           std::max(height, kMinimumWindowHeight) - kFrameHeight + kStatusBarHeight);
    // Called directly because Qt holds back the resize event of a hidden widget until it is shown,
    // and the layout and the stored size are needed before that.
    FormResize();
}

void TForm1::centreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // A size stored on a larger monitor would put the title bar and the left panel off
        // screen; the fitted size is the one the next save stores.
        if (formWidth() > area.width() || formHeight() > area.height()) {
            // setFormSize does not go below the minimum size, so on a very small screen the form
            // can still be larger than the area.
            setFormSize(std::min(formWidth(), area.width()), std::min(formHeight(), area.height()));
        }
        const QPoint centred = area.center() - QPoint(formWidth() / 2, formHeight() / 2);
        // For a form still too large, the left and top edges win: 620 wide on an area of 600 from
        // x = 0 gives 299 - 310 = -11, raised to 0.
        move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
    }
}

// Brings the left panel in line with the page shown. It also runs on each filter change, since the
// hints of All and None depend on whether the current list is filtered. Revert and the preset
// buttons are enabled on the car page only.
void TForm1::PageControl1Change() {
    const bool carPage = PageControl1->currentIndex() == 0;
    const bool filtered = (carPage ? CLBox1 : CLBox3)->filtered();
    BAll->setToolTip(filtered ? "Tick the lines the filter shows" : "Tick every line");
    BNone->setToolTip(filtered ? "Untick the lines the filter shows" : "Untick every line");
    BRevert->setEnabled(carPage);
    for (std::size_t p = 0; p < BChoose.size(); ++p) {
        BChoose[p]->setEnabled(carPage);
        Bmemo[p]->setEnabled(carPage);
    }
}

void TForm1::FormResize() {
    // 144 is the page's left edge at 136 plus the 8 of the frame, so the page reaches the right
    // edge of the window. In the same way, formHeight() - 27 equals height() - 20, and the page
    // ends where the status bar starts.
    const int pageWidth = formWidth() - 144;
    const int pageHeight = formHeight() - 27;
    PageControl1->resize(pageWidth, pageHeight);
    for (CheckListBox* list : {CLBox1, CLBox3}) {
        list->resize(pageWidth - 163, pageHeight - 46 - kFilterHeight);
    }
    for (FilterBox* filter : {CarFilter, SceneryFilter}) {
        filter->resize(pageWidth - 163 - kInstallWidth - 2, kFilterHeight);
    }
    for (QPushButton* install : {CarInstall, SceneryInstall}) {
        // At the design width of 476 the button goes to 476 - 163 - 62 = 251 and ends at 313,
        // which is also the width of the list.
        install->move(pageWidth - 163 - kInstallWidth, install->y());
    }
    // The count captions grow with the lists, for the filter's "n of m shown".
    for (QLabel* count : {Label1, Label6}) {
        count->resize(pageWidth - 163 - count->x(), count->height());
    }
    // Whole columns by integer division: a width of 500 gives 1, 501 gives 2 and 750 gives 3. The
    // scenery list does the same with 400 and 200.
    CLBox1->setColumns(CLBox1->width() > 500 ? CLBox1->width() / 250 : 1);
    CLBox3->setColumns(CLBox3->width() > 400 ? CLBox3->width() / 200 : 1);
    // Stored in the form measure, the one setFormSize takes, so a stored size can be handed back
    // to it unchanged.
    catalogue_.options.windowWidth = formWidth();
    catalogue_.options.windowHeight = formHeight();
    // Comes last, since it reads the page size set above.
    keepAnchoredControlsInPlace();
}

void TForm1::keepAnchoredControlsInPlace() {
    // Growth over the design size, zero at that size. Positions are worked out from fixed design
    // values rather than from where a control is now, so repeated layouts at one size do not add
    // up.
    const int dx = PageControl1->width() - kDesignPageWidth;
    const int dy = PageControl1->height() - kDesignPageHeight;
    // The profile list takes all the extra height and the controls below move down by as much:
    // with a page height of 523, dy is 100 and the list becomes 173 high.
    CLBox2->resize(CLBox2->width(), kDesignProfileListHeight + dy);
    for (const auto& [control, designY] : belowProfiles_) {
        control->move(control->x(), designY + dy);
    }
    GroupBox1->move(319 + dx, 15);
    RGDisplay->move(319 + dx, 192);
    // The sort boxes follow the bottom edge too, while the groups above them move sideways only.
    CBSort->move(323 + dx, 362 + dy);
    GroupBox2->move(319 + dx, 15);
    RGDisplay2->move(319 + dx, 304);
    CBSort2->move(323 + dx, 370 + dy);
    // Stays 68 from the right edge, which is 612 - 544: a widget 792 wide puts it at 724.
    BAbout->move(544 + width() - kDesignClientWidth, 1);
    int right = BAbout->x();
    for (QAbstractButton* beside : std::initializer_list<QAbstractButton*>{BReview, BUndo}) {
        // Undo's arrow, for Redo and History, takes a little more.
        const int arrow = beside == BUndo ? 14 : 0;
        const int width = beside->fontMetrics().horizontalAdvance(beside->text()) + 12 + arrow;
        // Works leftwards from About, with right holding the left edge of the button placed last.
        // From 544, a Review text 40 wide makes a button of 52 at 488; an Undo text 30 wide then
        // makes one of 56 at 428.
        right -= 4 + width;
        beside->setGeometry(right, 1, width, 17);
    }
    // The status bar: the whole width below the form, the progress bar in the status line's
    // place while a save or an install runs.
    const int barTop = height() - kStatusBarHeight;
    StatusBarLine->setGeometry(0, barTop, width(), 1);
    StatusLine->setGeometry(6, barTop + 3, width() - 12, 15);
    SaveBar->setGeometry(4, barTop + 2, std::min(width() - 8, 300), 17);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Moves and resizes child controls only, never the window itself, so it does not set off
    // another resize event of this form.
    FormResize();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // Covers the user's maximising and restoring as well as showMaximized() at start-up, so
        // the option follows the window's real state.
        catalogue_.options.fullScreen = isMaximized();
    }
}

} // namespace zelk::ui
