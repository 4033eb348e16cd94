// The scenery list of the Track Manager page and its information panel.
#include "catalogue/ListTexts.h"
#include "scan/TrackInfoFile.h"
#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"
#include "ui/TForm1.h"
#include "ui/TForm4.h"

#include <QLocale>
#include <cmath>

namespace zelk::ui {
namespace {

QString lengthText(double lengthKm) {
    const double oneDecimal = std::nearbyint(lengthKm * 10) / 10;
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return "Length: " + locale.toString(oneDecimal, 'g', 15) + " km";
}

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
    for (const SceneryEntry& scenery : catalogue_.sceneries) {
        lines.push_back({SceneryDisplayText(scenery, catalogue_.options.displayFormat2),
                         scenery.folderName, scenery.ticked});
    }
    CLBox3->rebuild(lines, CBSort2->isChecked());
    CLBox3ClickCheck();
}

void TForm1::CLBox3ClickCheck() {
    std::vector<std::string> lineTexts = CLBox3->lineTexts();
    lineTexts.resize(std::min(lineTexts.size(), catalogue_.sceneries.size()));
    const FirstLineIndex lines(lineTexts);
    const int selectedRow = CLBox3->selectedRow();
    const std::string selected = selectedRow >= 0 ? CLBox3->lineText(selectedRow) : std::string();
    for (SceneryEntry& scenery : catalogue_.sceneries) {
        const std::string text = SceneryDisplayText(scenery, catalogue_.options.displayFormat2);
        if (const int row = lines.find(text); row >= 0) {
            scenery.ticked = CLBox3->isChecked(row);
        }
        if (selectedRow >= 0 && text == selected) {
            setTextShowingCut(Label16, "Author: " + toDisplay(scenery.author));
            setTextShowingCut(Label17, "Converter: " + toDisplay(scenery.converter));
            LBox1->clear();
            for (const TrackEntry& track : scenery.tracks) {
                LBox1->addItem(toDisplay(track.name));
            }
            LBox1->setCurrentRow(LBox1->count() > 0 ? 0 : -1);
        }
    }
    RefreshScnQty();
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
    const std::string selected = CLBox3->lineText(sceneryRow);
    const SceneryEntry* shown = nullptr;
    for (const SceneryEntry& scenery : catalogue_.sceneries) {
        if (SceneryDisplayText(scenery, catalogue_.options.displayFormat2) == selected) {
            shown = &scenery;
        }
    }
    if (shown == nullptr || trackRow >= shown->trackCount()) {
        return;
    }
    const TrackEntry& track = shown->track(trackRow + 1);
    Label15->setText(lengthText(track.lengthKm));
    CheckBox2->setChecked(track.stage == 1);
    CheckBox3->setChecked(track.checkpoint == 1);
    CheckBox4->setChecked(track.offRoad == 1);
    Label18->setText("Pavement: " + codeName(PavementNames, track.pavement));
    Label19->setText("Terrain: " + codeName(TerrainNames, track.terrain));
}

void TForm1::RefreshScnQty() {
    Label6->setText(QString("Add-on Sceneries (%1/%2 Selected%3)")
                        .arg(catalogue_.tickedSceneryCount())
                        .arg(catalogue_.sceneryCount())
                        .arg(CLBox3->shownNote()));
}

void TForm1::Button2Click() {
    const int selectedRow = CLBox3->selectedRow();
    if (selectedRow < 0 || releaseNotes_ == nullptr) {
        return;
    }
    const std::string selected = CLBox3->lineText(selectedRow);
    for (const SceneryEntry& scenery : catalogue_.sceneries) {
        if (SceneryDisplayText(scenery, catalogue_.options.displayFormat2) == selected) {
            releaseNotes_->showNotes(toDisplayMessage(scenery.releaseNotes), *this);
            return;
        }
    }
    releaseNotes_->showNotes(QString(), *this);
}

} // namespace zelk::ui
