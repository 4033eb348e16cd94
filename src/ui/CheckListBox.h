#pragma once

#include <QListWidget>
#include <string>
#include <utility>
#include <vector>

namespace zelk::ui {

// A list of lines with tick boxes. Each line carries its text as bytes, so that lines are tied
// to catalogue entries byte for byte whatever the display decoding. Sorted mode orders lines
// ignoring letter case, each keeping its tick.
class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    void addLine(const std::string& text, bool checked);
    // Replaces every line, unsorted first so that each keeps its tick, then sorted if asked;
    // the list is not redrawn line by line. No line is selected afterwards.
    void rebuild(const std::vector<std::pair<std::string, bool>>& lines, bool sorted);
    std::string lineText(int row) const;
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

    int columns_ = 1;
};

} // namespace zelk::ui
