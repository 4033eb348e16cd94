// The car list of the Car Manager page: a line for each car.
#include "catalogue/GameFolders.h"
#include "catalogue/ListTexts.h"
#include "scan/CarScan.h"
#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"
#include "ui/TForm1.h"

namespace zelk::ui {
namespace {

// Fills the car list from the catalogue and keeps the caption, the Quick Car Info labels and the
// unsaved mark in step with it. Each line carries the zero-based index of its car, while
// catalogue_.car() counts from one, so the handlers add one to whatever selectedEntry() returns.
// RefreshCarList() rebuilds the lines and then the count; a click on a line renews only the
// details and the count.
constexpr int kComfortableCarCount = 30;

void setCaptionColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

void TForm1::RefreshCarList() {
    std::vector<ListLine> lines;
    lines.reserve(catalogue_.cars.size());
    for (int i = 0; i < catalogue_.carCount(); ++i) {
        const CarEntry& car = catalogue_.car(i + 1);
        // The line keeps i and not i + 1: the first car is car(1) here and entry 0 in the list,
        // and a handler gets back to it with entry + 1.
        lines.push_back({carListPieces(car, RGDisplay->itemIndex()), car.folder, i,
                         car.toTrash ? kSetAsideNote : ""});
    }
    CLBox1->rebuild(lines, CBSort->isChecked());
    RefreshCarQty();
    showUnsavedMark();
}

void TForm1::RefreshCarQty() {
    const int selected = catalogue_.selectedCarCount();
    Label1->setText(QString("Add-on Cars (%1/%2 Selected%3)")
                        .arg(selected)
                        .arg(catalogue_.carCount())
                        .arg(CLBox1->shownNote()));
    // The limit itself still counts as comfortable: 30 ticked cars leave the caption black, 31
    // turn it to the warning colour and give it the tooltip.
    const bool many = selected > kComfortableCarCount;
    setCaptionColour(Label1, many ? warningColour() : Qt::black);
    // The colour alone says nothing to someone who does not know the limit, or cannot see red.
    Label1->setToolTip(many
                           ? QString("%1 add-on cars are ticked, more than %2: the caption is dark "
                                     "red as a warning that the game may not cope well with that "
                                     "many add-on cars at once.")
                                 .arg(selected)
                                 .arg(kComfortableCarCount)
                           : QString());
}

void TForm1::CLBox1ClickCheck() {
    // With no line selected the entry is negative and the labels keep their last text, but the
    // count and the unsaved mark are still renewed below.
    if (const int entry = CLBox1->selectedEntry(); entry >= 0) {
        const CarEntry& car = catalogue_.car(entry + 1);
        setTextShowingCut(Label3, fromGameText(car.className));
        setTextShowingCut(Label4, fromGameText(car.carName));
        setTextShowingCut(Label5, toDisplay(car.folder));
        Label11->setText(QString::number(car.raceClass));
    }
    RefreshCarQty();
    showUnsavedMark();
}

void TForm1::CBSortClick() {
    // The options are copied from the controls here, but RefreshCarList() reads the controls
    // themselves, so a change made to the options alone would not show in the list.
    catalogue_.options.displayFormat = RGDisplay->itemIndex();
    catalogue_.options.sortList = CBSort->isChecked();
    RefreshCarList();
}

void TForm1::AllorNone(bool ticked) {
    // Only the lines shown: with a filter set, those it shows; sceneries without a line (the
    // list was not built) are left as they are.
    (PageControl1->currentIndex() == 0 ? CLBox1 : CLBox3)->tickShown(ticked);
    // Both counts are renewed whichever page is open, so neither caption depends on the page test
    // above.
    RefreshCarQty();
    RefreshScnQty();
    showUnsavedMark();
}

void TForm1::CLBox1DblClick() {
    const int entry = CLBox1->selectedEntry();
    if (entry < 0) {
        return;
    }
    const CarEntry& car = catalogue_.car(entry + 1);
    FileSystem& files = platform_.files;
    // The place recorded in car.location decides where the search starts, not the tick, which may
    // already differ from what is on disk until the next save.
    const std::string carFile = files.locate(
        carPlaceFolder(files, catalogue_.gameRoot, car.location), {car.folder, names::kCarFile});
    if (!platform_.shell.open(carFile)) {
        platform_.dialogs.messageBox("No program on this system opens " + carFile + ".",
                                     kApplicationTitle, MessageIcon::Warning);
    }
}

} // namespace zelk::ui
