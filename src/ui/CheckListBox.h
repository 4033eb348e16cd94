#pragma once

#include "ui/CheckListModel.h"

#include <QElapsedTimer>
#include <QListView>
#include <string>
#include <vector>

namespace zelk::ui {

// A list of lines with tick boxes over its own CheckListModel. Rows are the lines shown: with
// a filter set, only those it shows. The ticks are read from and written to where setTicks
// says, so the list holds none of its own.
class CheckListBox : public QListView {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    void setTicks(LineTicks ticks) { lines_.setTicks(std::move(ticks)); }
    // Replaces every line, sorted if asked; no line is selected afterwards; the filter stays.
    void rebuild(const std::vector<ListLine>& lines, bool sorted);
    // Shows only the lines in whose text or folder, as shown, every word of filter occurs in
    // any letter case; empty shows every line. The selected line stays selected if shown.
    void setFilter(const QString& filter);
    bool filtered() const { return lines_.filtered(); }
    // The lines shown.
    int count() const { return lines_.rowCount(); }
    // ", 12 of 2048 shown" while a filter is set, for the list's count caption; else empty.
    QString shownNote() const;
    QModelIndex lineIndex(int row) const { return lines_.index(row); }
    QString shownText(int row) const {
        return lines_.data(lineIndex(row), Qt::DisplayRole).toString();
    }
    std::string lineText(int row) const { return lines_.lineBytes(row); }
    // The catalogue entry that line row stands for, or -1.
    int lineEntry(int row) const { return lines_.lineEntry(row); }
    // The entry of the selected line, or -1.
    int selectedEntry() const;
    std::vector<std::string> lineTexts() const;
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    // Ticks or unticks every line shown.
    void tickShown(bool ticked) { lines_.tickShown(ticked); }
    // The ticks changed where they live: shows them again.
    void ticksChanged() { lines_.ticksChanged(); }
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int row) { setCurrentIndex(lineIndex(row)); }
    // The selected line, or -1.
    int selectedRow() const;
    // 1: one column; more: lines flow into that many columns sharing the width.
    void setColumns(int columns);
    int columns() const { return columns_; }
    // The whole text of line row where its column is too narrow to show it; else empty.
    QString cutLineTip(int row) const;
    // What hovering line row shows: its whole text where it is cut, and its warning.
    QString lineTip(int row) const;

    // Type-ahead: the first line, from the current one on, whose text begins with all that was
    // typed in quick succession.
    void keyboardSearch(const QString& search) override;

signals:
    // A click on a line, or a line chosen or a tick changed from the keyboard.
    void clickCheck();
    // The player changed a tick.
    void tickSet();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void updateColumnWidth();

    CheckListModel lines_;
    int columns_ = 1;
    QString typedAhead_;
    QElapsedTimer sinceTyped_;
};

} // namespace zelk::ui
