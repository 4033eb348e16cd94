#pragma once

#include "catalogue/ListTexts.h"

#include <QColor>
#include <QElapsedTimer>
#include <QListWidget>
#include <string>
#include <utility>
#include <vector>

namespace zelk::ui {

// The dark red of a line or caption that warns: a name the game cannot tell apart, more cars
// ticked than the game copes with.
inline QColor warningColour() {
    return {160, 0, 0};
}

// A line of a check list: its text, the folder of what it stands for (found by the filter as
// well as the text), its tick, the index of the catalogue entry it stands for (-1: none), and
// a warning that marks the line and is its tooltip (empty: none).
struct ListLine {
    ListText text;
    std::string folder;
    bool checked = false;
    int entry = -1;
    std::string warning{};
};

// A list of lines with tick boxes. Each line stands for its own catalogue entry, whatever its
// text: two cars of one name are two lines with two ticks. Sorted mode orders lines ignoring
// letter case, each keeping its tick and its entry.

class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    void addLine(const ListLine& line);
    // Replaces every line, unsorted first so that each keeps its tick, then sorted if asked;
    // the list is not redrawn line by line. No line is selected afterwards; the filter stays.
    void rebuild(const std::vector<ListLine>& lines, bool sorted);
    // Shows only the lines in whose text or folder, as shown, every word of filter occurs in
    // any letter case; empty shows every line. Hidden lines keep their ticks.
    void setFilter(const QString& filter);
    bool filtered() const { return !filterWords_.isEmpty(); }
    int shownCount() const;
    // ", 12 of 2048 shown" while a filter is set, for the list's count caption; else empty.
    QString shownNote() const;
    std::string lineText(int row) const;
    // The catalogue entry that line row stands for, or -1.
    int lineEntry(int row) const;
    // The entry of the selected line, or -1.
    int selectedEntry() const;
    std::vector<std::string> lineTexts() const;
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    // The selected line, or -1.
    int selectedRow() const;
    // 1: one column; more: lines flow into that many columns sharing the width.
    void setColumns(int columns);
    int columns() const { return columns_; }
    // The whole text of line row where its column is too narrow to show it; else empty.
    QString cutLineTip(int row) const;
    // What hovering line row shows: its whole text where it is cut, and its warning.
    QString lineTip(int row) const;

    // Type-ahead: the first shown line, from the current one on, whose text begins with all
    // that was typed in quick succession.
    void keyboardSearch(const QString& search) override;

signals:
    // A click on a line, or a line chosen or a tick changed from the keyboard.
    void clickCheck();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void setSorted(bool sorted);
    void updateColumnWidth();
    bool matchesFilter(const QListWidgetItem& line) const;

    int columns_ = 1;
    QStringList filterWords_; // case-folded
    QString typedAhead_;
    QElapsedTimer sinceTyped_;
};

} // namespace zelk::ui
