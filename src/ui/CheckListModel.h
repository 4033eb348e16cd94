#pragma once

#include "catalogue/ListTexts.h"

#include <QAbstractListModel>
#include <QColor>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace zelk::ui {

// The dark red of a line or caption that warns: a name the game cannot tell apart, more cars
// ticked than the game copes with.
inline QColor warningColour() {
    return {160, 0, 0};
}

// A line of a check list: its text, the folder of what it stands for (found by the filter as
// well as the text), the index of the catalogue entry it stands for (-1: none, and no tick),
// and a warning that marks the line and is its tooltip (empty: none).
struct ListLine {
    ListText text;
    std::string folder;
    int entry = -1;
    std::string warning{};
};

// Where the ticks of a list live: in the catalogue entries its lines stand for, and nowhere
// else, so that the list never holds a tick of its own to copy back.
struct LineTicks {
    std::function<bool(int entry)> ticked;
    std::function<void(int entry, bool ticked)> tick;
};

// The ticks of a catalogue list: the flag tick of each entry. An entry the list no longer
// holds (the folder was read again since the lines were made) shows unticked and takes none.
template <typename Entry> LineTicks ticksIn(std::vector<Entry>& entries, bool Entry::*tick) {
    const auto held = [&entries](int entry) {
        return entry >= 0 && static_cast<std::size_t>(entry) < entries.size();
    };
    return {[&entries, tick, held](int entry) {
                return held(entry) && entries[static_cast<std::size_t>(entry)].*tick;
            },
            [&entries, tick, held](int entry, bool ticked) {
                if (!held(entry)) {
                    return;
                }
                Entry& item = entries[static_cast<std::size_t>(entry)];
                // An add-on set aside stays unticked: "Remove…" again keeps it.
                if constexpr (requires { item.toTrash; }) {
                    if (item.toTrash) {
                        return;
                    }
                }
                item.*tick = ticked;
            }};
}

// The lines of a check list as a model: each line stands for its own catalogue entry, whatever
// its text (two cars of one name are two lines with two ticks). Its rows are the lines the
// filter shows, in the order asked for: as given, or sorted ignoring letter case.
class CheckListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CheckListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setTicks(LineTicks ticks) { ticks_ = std::move(ticks); }
    // Replaces every line; the filter stays.
    void setLines(const std::vector<ListLine>& lines, bool sorted);
    // Shows only the lines in whose text or folder, as shown, every word occurs in any letter
    // case (the words case-folded); none shows every line.
    void setFilterWords(const QStringList& words);
    bool filtered() const { return !filterWords_.isEmpty(); }
    int lineCount() const { return static_cast<int>(lines_.size()); }

    // For row, a row of the lines shown:
    std::string lineBytes(int row) const;
    int lineEntry(int row) const;
    QString lineWarning(int row) const;
    // The row that shows the line given at position line of setLines, or -1 if none does.
    int rowOfLine(int line) const;
    int lineOfRow(int row) const { return shown_.at(static_cast<std::size_t>(row)); }

    // Ticks or unticks every line shown, in one change.
    void tickShown(bool ticked);
    // The ticks changed in the catalogue: shows them again.
    void ticksChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The player changed a line's tick.
    void tickSet();

private:
    struct Line {
        QString text;
        QByteArray bytes;
        QString sortKey; // the text case-folded
        QString search;  // the text and the folder case-folded, so that a keystroke only compares
        QString folder;
        int entry = -1;
        QString warning;
    };

    bool matches(const Line& line) const;
    void showMatching();

    std::vector<Line> lines_;
    std::vector<int> order_; // lines in the order shown, filter aside
    std::vector<int> shown_; // lines shown, by row
    QStringList filterWords_;
    LineTicks ticks_;
};

} // namespace zelk::ui
