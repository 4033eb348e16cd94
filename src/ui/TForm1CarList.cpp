// The car list of the Car Manager page: a line for each car.
#include "catalogue/GameFolders.h"
#include "catalogue/ListTexts.h"
#include "scan/CarScan.h"
#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"
#include "ui/TForm1.h"

namespace zelk::ui {
namespace {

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
        lines.push_back({carListPieces(car, RGDisplay->itemIndex()), car.folder, car.enabled, i});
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
    for (int row = 0; row < CLBox1->count(); ++row) {
        if (const int entry = CLBox1->lineEntry(row); entry >= 0) {
            catalogue_.car(entry + 1).enabled = CLBox1->isChecked(row);
        }
    }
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
    catalogue_.options.displayFormat = RGDisplay->itemIndex();
    catalogue_.options.sortList = CBSort->isChecked();
    RefreshCarList();
}

void TForm1::AllorNone(bool ticked) {
    const bool carPage = PageControl1->currentIndex() == 0;
    if (CheckListBox* list = carPage ? CLBox1 : CLBox3; list->filtered()) {
        for (int row = 0; row < list->count(); ++row) {
            if (!list->item(row)->isHidden()) {
                list->setChecked(row, ticked);
            }
        }
        carPage ? CLBox1ClickCheck() : CLBox3ClickCheck();
        return;
    }
    if (!carPage) {
        // Sceneries without a line (the list was not built) are left as they are.
        const int lines = std::min(CLBox3->count(), catalogue_.sceneryCount());
        for (int row = 0; row < lines; ++row) {
            catalogue_.scenery(row + 1).ticked = ticked;
            CLBox3->setChecked(row, ticked);
        }
    } else {
        for (int i = 1; i <= catalogue_.carCount(); ++i) {
            catalogue_.car(i).enabled = ticked;
            CLBox1->setChecked(i - 1, ticked);
        }
    }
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
    const std::string carFile = files.locate(
        carPlaceFolder(files, catalogue_.gameRoot, car.location), {car.folder, names::kCarFile});
    if (!platform_.shell.open(carFile)) {
        platform_.dialogs.messageBox("No program on this system opens " + carFile + ".",
                                     kApplicationTitle, MessageIcon::Warning);
    }
}

} // namespace zelk::ui
