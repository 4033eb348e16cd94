// The scenery list of the Track Manager page and its information panel.
#include "catalogue/ListTexts.h"
#include "catalogue/SharedEngineNames.h"
#include "scan/TrackInfoFile.h"
#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"
#include "ui/TForm1.h"
#include "ui/TForm4.h"

#include <QLocale>
#include <cmath>

namespace zelk::ui {
namespace {

// Rounds to tenths of a kilometre and leaves out a trailing zero: 3.96 becomes 40 tenths and reads
// "4 km". Under the default rounding mode an exact half goes to the even tenth, so 12.25 reads
// 12.2.
QString lengthText(double lengthKm) {
    const double oneDecimal = std::nearbyint(lengthKm * 10) / 10;
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits are few enough that a tenth such as 12.2 prints without its
    // binary remainder.
    return "Length: " + locale.toString(oneDecimal, 'g', 15) + " km";
}

// Codes count from 1: with three names, code 1 takes names[0] and code 3 takes names[2], while 0,
// 4 or a negative code is shown as unknown with its number.
template <std::size_t N> QString codeName(const std::array<const char*, N>& names, int code) {
    if (code >= 1 && code <= static_cast<int>(N)) {
        return names[static_cast<std::size_t>(code - 1)];
    }
    return QString("unknown (%1)").arg(code);
}

} // namespace

void TForm1::RGDisplay2Click() {
    catalogue_.options.displayFormat2 = RGDisplay2->itemIndex();
    catalogue_.options.sortList2 = CBSort2->isChecked();
    std::vector<ListLine> lines;
    lines.reserve(catalogue_.sceneries.size());
    const std::vector<std::string> notes = sharedEngineNameNotes(catalogue_);
    // Each line carries the zero-based i as its entry, while scenery() counts from 1; hence the +
    // 1 wherever an entry is looked up. The notes go by the same i, so there must be one for each
    // scenery, in catalogue order.
    for (int i = 0; i < catalogue_.sceneryCount(); ++i) {
        const SceneryEntry& scenery = catalogue_.scenery(i + 1);
        lines.push_back({sceneryListPieces(scenery, catalogue_.options.displayFormat2),
                         scenery.folderName, i,
                         scenery.toTrash ? kSetAsideNote : notes[static_cast<std::size_t>(i)]});
    }
    CLBox3->rebuild(lines, CBSort2->isChecked());
    CLBox3ClickCheck();
}

void TForm1::CLBox3ClickCheck() {
    const int entry = CLBox3->selectedEntry();
    // The notes are those of the selected scenery: with none selected there are none to show.
    Button2->setEnabled(entry >= 0);
    if (entry >= 0) {
        const SceneryEntry& scenery = catalogue_.scenery(entry + 1);
        setTextShowingCut(Label16, "Author: " + fromGameText(scenery.author));
        setTextShowingCut(Label17, "Converter: " + fromGameText(scenery.converter));
        LBox1->clear();
        for (const TrackEntry& track : scenery.tracks) {
            LBox1->addItem(fromGameText(track.name));
        }
        // GetTrackInfo below reads this row, so it is set first; -1, for a scenery without tracks,
        // makes it blank the track's values.
        LBox1->setCurrentRow(LBox1->count() > 0 ? 0 : -1);
    } else {
        // No scenery selected (the list was read again, say): nothing of an earlier one.
        Label16->setText("Author:");
        Label17->setText("Converter:");
        LBox1->clear();
    }
    RefreshScnQty();
    showUnsavedMark();
    GetTrackInfo();
}

void TForm1::GetTrackInfo() {
    const int sceneryRow = CLBox3->selectedRow();
    const int trackRow = LBox1->currentRow();
    if (sceneryRow < 0 || trackRow < 0) {
        // No track shown (a scenery without tracks): no values of an earlier one either.
        Label15->setText("Length:");
        CheckBox2->setChecked(false);
        CheckBox3->setChecked(false);
        CheckBox4->setChecked(false);
        Label18->setText("Pavement:");
        Label19->setText("Terrain:");
        return;
    }
    // A row is a place in the list on screen, not a catalogue index, so it goes through lineEntry.
    // A line without an entry, or a track row past the scenery's tracks, leaves the panel as it
    // is.
    const int entry = CLBox3->lineEntry(sceneryRow);
    if (entry < 0 || trackRow >= catalogue_.scenery(entry + 1).trackCount()) {
        return;
    }
    const TrackEntry& track = catalogue_.scenery(entry + 1).track(trackRow + 1);
    Label15->setText(lengthText(track.lengthKm));
    // The flags are numbers, and 1 alone counts as set.
    CheckBox2->setChecked(track.stage == 1);
    CheckBox3->setChecked(track.checkpoint == 1);
    CheckBox4->setChecked(track.offRoad == 1);
    Label18->setText("Pavement: " + codeName(PavementNames, track.pavement));
    Label19->setText("Terrain: " + codeName(TerrainNames, track.terrain));
}

void TForm1::RefreshScnQty() {
    // The note goes in last, so a percent sign in it is not taken for a place marker.
    Label6->setText(QString("Add-on Sceneries (%1/%2 Selected%3)")
                        .arg(catalogue_.tickedSceneryCount())
                        .arg(catalogue_.sceneryCount())
                        .arg(CLBox3->shownNote()));
}

void TForm1::Button2Click() {
    const int row = CLBox3->selectedRow();
    if (row < 0 || releaseNotes_ == nullptr) {
        return;
    }
    const int entry = CLBox3->lineEntry(row);
    // A line without an entry shows an empty text, so that notes shown earlier do not pass for its
    // own.
    releaseNotes_->showNotes(
        entry >= 0 ? toDisplayMessage(catalogue_.scenery(entry + 1).releaseNotes) : QString(),
        *this);
}

} // namespace zelk::ui
