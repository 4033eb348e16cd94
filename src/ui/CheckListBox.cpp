/*
 * Shows the lines of a CheckListModel in one or more columns and turns mouse and keyboard use into
 * signals. Rows count only the lines the filter shows, so a selection is carried across a filter
 * change by the line's position in the model. Ticks pass through the model to where they live, and
 * its tickSet is sent on as the list's own.
 */
#include "ui/CheckListBox.h"

#include "ui/CutTextTips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace zelk::ui {

CheckListBox::CheckListBox(QWidget* parent) : QListView(parent) {
    // Must come first: setModel creates the selection model that the connection below uses.
    setModel(&lines_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFlow(QListView::TopToBottom);
    setUniformItemSizes(true);
    connect(this, &QListView::clicked, this, [this] { emit clickCheck(); });
    // A line the keyboard reaches is the selected one, as a clicked line is, even where Qt only
    // moves the focus frame there (the list entered by Tab, a line typed ahead to).
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // A line that is already selected is passed over, so clickCheck goes out here only
                // when this handler makes the selection.
                if (current.isValid() && !selectionModel()->isSelected(current)) {
                    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
                    emit clickCheck();
                }
            });
    connect(&lines_, &CheckListModel::tickSet, this, [this] { emit tickSet(); });
}

void CheckListBox::rebuild(const std::vector<ListLine>& lines, bool sorted) {
    lines_.setLines(lines, sorted);
}

void CheckListBox::setFilter(const QString& filter) {
    const int selected = selectedRow();
    const int line = selected >= 0 ? lines_.lineOfRow(selected) : -1;
    // The model compares with case-folded text, so the words are folded here: " Red  GT" becomes
    // "red" and "gt". Blanks alone give no words and so no filter.
    lines_.setFilterWords(
        filter.toCaseFolded().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts));
    if (const int row = line >= 0 ? lines_.rowOfLine(line) : -1; row >= 0) {
        setCurrentRow(row);
        scrollTo(lineIndex(row));
    }
}

QString CheckListBox::shownNote() const {
    return filtered() ? QString(", %1 of %2 shown").arg(count()).arg(lines_.lineCount())
                      : QString();
}

// A pause longer than Qt's keyboard interval starts a new text. The search begins at the current
// line itself, so a line that still matches stays current as letters are added, and it wraps
// round: with 5 rows from row 3 it tries 3, 4, 0, 1, 2. Without a match the current line stays.
void CheckListBox::keyboardSearch(const QString& search) {
    if (search.isEmpty() || count() == 0) {
        return;
    }
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval()) {
        typedAhead_.clear();
    }
    sinceTyped_.start();
    typedAhead_ += search;
    const int start = std::max(currentRow(), 0);
    for (int step = 0; step < count(); ++step) {
        const int row = (start + step) % count();
        if (shownText(row).startsWith(typedAhead_, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            return;
        }
    }
}

int CheckListBox::selectedEntry() const {
    const int row = selectedRow();
    return row >= 0 ? lineEntry(row) : -1;
}

std::vector<std::string> CheckListBox::lineTexts() const {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(count()));
    for (int row = 0; row < count(); ++row) {
        texts.push_back(lineText(row));
    }
    return texts;
}

bool CheckListBox::isChecked(int row) const {
    // A line without an entry has no check state; its empty value reads as 0, which is unchecked.
    return lines_.data(lineIndex(row), Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Takes the same path as a click on the box, so it emits tickSet too; a line without an entry
// ignores it.
void CheckListBox::setChecked(int row, bool checked) {
    lines_.setData(lineIndex(row), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

int CheckListBox::selectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void CheckListBox::setColumns(int columns) {
    columns_ = std::max(columns, 1);
    setWrapping(columns_ > 1);
    updateColumnWidth();
}

void CheckListBox::updateColumnWidth() {
    if (columns_ > 1) {
        // Rounded down so that the columns fit together: 500 pixels in 3 columns give 166 each,
        // 498 in all.
        const int width = viewport()->width() / columns_;
        setGridSize(QSize(width, fontMetrics().height() + 4));
    } else {
        // An empty size turns the grid off, and the lines take their own size again.
        setGridSize(QSize());
    }
}

void CheckListBox::keyPressEvent(QKeyEvent* event) {
    // Moving through the lines or toggling a tick with the keyboard counts as a click.
    const int rowBefore = currentRow();
    QListView::keyPressEvent(event);
    // Space is asked for by key because it can change a tick without moving to another row.
    if (event->key() == Qt::Key_Space || currentRow() != rowBefore) {
        emit clickCheck();
    }
}

QString CheckListBox::cutLineTip(int row) const {
    if (row < 0 || row >= count()) {
        return {};
    }
    // The tick box and the spaces around it come before the text.
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
                          2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 4;
    const int room = visualRect(lineIndex(row)).width() - indicator;
    const QString text = shownText(row);
    return textIsCut(fontMetrics(), text, room) ? text : QString();
}

QString CheckListBox::lineTip(int row) const {
    const QString cut = cutLineTip(row);
    const QString warning = row >= 0 && row < count() ? lines_.lineWarning(row) : QString();
    // The line break is added only between two texts, never before or after a single one.
    return cut.isEmpty() || warning.isEmpty() ? cut + warning : cut + "\n" + warning;
}

bool CheckListBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString tip = index.isValid() ? lineTip(index.row()) : QString();
        if (tip.isEmpty()) {
            // Takes away the tip of a line hovered before, which would otherwise stay beside a
            // line that has none.
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip, viewport());
        }
        return true;
    }
    return QListView::viewportEvent(event);
}

void CheckListBox::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // The column width is a share of the viewport's width, so it has to follow each resize.
    updateColumnWidth();
}

} // namespace zelk::ui
