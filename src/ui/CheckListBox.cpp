/*
 * Builds list lines that carry their data in item roles and filters, searches and reports them
 * from there. addLine wraps a ListLine in a Line item, which stores the raw bytes, the entry
 * index, a case-folded search text and any warning. setFilter keeps its words in the list, so
 * lines added later are tested by the same matchesFilter as the existing ones. Mouse clicks and
 * keyboard moves or toggles both end in the clickCheck signal. Callers that need the catalogue
 * should go through the entry rather than the row, because sorting moves rows.
 */
#include "ui/CheckListBox.h"

#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace zelk::ui {
namespace {

constexpr int kTextRole = Qt::UserRole;
constexpr int kSearchRole = Qt::UserRole + 1;
constexpr int kEntryRole = Qt::UserRole + 2;
constexpr int kWarningRole = Qt::UserRole + 3;

class Line : public QListWidgetItem {
public:
    explicit Line(const ListLine& line)
        : QListWidgetItem(toDisplay(line.text)),
          bytes_(QByteArray::fromStdString(joinedText(line.text))) {
        // The original bytes are kept beside the decoded text, so that lineText returns exactly
        // what came in, whichever encoding toDisplay chose for the screen.
        setData(kTextRole, bytes_);
        setData(kEntryRole, line.entry);
        // Folded once here, so that a keystroke in the filter only compares.
        setData(kSearchRole, (text() + '\n' + toDisplay(line.folder)).toCaseFolded());
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        if (!line.warning.empty()) {
            setForeground(warningColour());
            setData(kWarningRole, toDisplayMessage(line.warning));
        }
    }

    // Bytes break a tie between texts that differ in case alone: "Van" (0x56) comes before "van"
    // (0x76). Without that, their order would depend on the order of insertion.
    bool operator<(const QListWidgetItem& other) const override {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : bytes_ < other.data(kTextRole).toByteArray();
    }

private:
    QByteArray bytes_;
};

} // namespace

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFlow(QListView::TopToBottom);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, [this] { emit clickCheck(); });
}

void CheckListBox::addLine(const ListLine& shown) {
    auto* line = new Line(shown);
    line->setCheckState(shown.checked ? Qt::Checked : Qt::Unchecked);
    addItem(line);
    // Hiding goes through the list that holds the item, so it has to follow addItem. It uses the
    // pointer and not a row, as a sorted list may have inserted the line anywhere.
    line->setHidden(!matchesFilter(*line));
}

void CheckListBox::rebuild(const std::vector<ListLine>& lines, bool sorted) {
    setUpdatesEnabled(false);
    setSorted(false);
    clear();
    for (const ListLine& line : lines) {
        addLine(line);
    }
    setSorted(sorted);
    setUpdatesEnabled(true);
}

void CheckListBox::setFilter(const QString& filter) {
    // "Red  VAN" becomes "red" and "van". Blank input leaves no words, and all_of over no words is
    // true, so every line matches.
    filterWords_ = filter.toCaseFolded().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    setUpdatesEnabled(false);
    for (int row = 0; row < count(); ++row) {
        const bool hidden = !matchesFilter(*item(row));
        if (item(row)->isHidden() != hidden) {
            item(row)->setHidden(hidden);
        }
    }
    setUpdatesEnabled(true);
}

bool CheckListBox::matchesFilter(const QListWidgetItem& line) const {
    // The newline stored between text and folder stops a match across the seam: with text "ab" and
    // folder "cd", "bc" finds nothing, since filter words contain no white space.
    const QString search = line.data(kSearchRole).toString();
    return std::all_of(filterWords_.begin(), filterWords_.end(),
                       [&](const QString& word) { return search.contains(word); });
}

int CheckListBox::shownCount() const {
    int shown = 0;
    for (int row = 0; row < count(); ++row) {
        shown += item(row)->isHidden() ? 0 : 1;
    }
    return shown;
}

QString CheckListBox::shownNote() const {
    return filtered() ? QString(", %1 of %2 shown").arg(shownCount()).arg(count()) : QString();
}

void CheckListBox::keyboardSearch(const QString& search) {
    if (search.isEmpty()) {
        return;
    }
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval()) {
        typedAhead_.clear();
    }
    // Restarted at every key, so the interval limits the pause between two keys and not the whole
    // word.
    sinceTyped_.start();
    typedAhead_ += search;
    // The search begins on the current line itself, so that typing "s" and then "a" can stay on a
    // line starting with "sa". It wraps round: with 5 lines and row 3 current, it tries 3, 4, 0,
    // 1, 2.
    const int start = std::max(currentRow(), 0);
    for (int step = 0; step < count(); ++step) {
        const int row = (start + step) % count();
        if (!item(row)->isHidden() &&
            item(row)->text().startsWith(typedAhead_, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            return;
        }
    }
}

std::string CheckListBox::lineText(int row) const {
    // row must exist, from 0 to count() - 1; item() gives null for others. The same holds for
    // lineEntry, isChecked and setChecked.
    const QByteArray bytes = item(row)->data(kTextRole).toByteArray();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

int CheckListBox::lineEntry(int row) const {
    return item(row)->data(kEntryRole).toInt();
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
    return item(row)->checkState() == Qt::Checked;
}

void CheckListBox::setChecked(int row, bool checked) {
    item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int CheckListBox::selectedRow() const {
    // Asks for the selection and not currentRow(), because a line can be current without being
    // selected.
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void CheckListBox::setSorted(bool sorted) {
    setSortingEnabled(sorted);
    if (sorted) {
        sortItems(Qt::AscendingOrder);
    }
}

void CheckListBox::setColumns(int columns) {
    columns_ = std::max(columns, 1);
    setWrapping(columns_ > 1);
    updateColumnWidth();
}

void CheckListBox::updateColumnWidth() {
    if (columns_ > 1) {
        // Rounded down so that the columns fit: 605 pixels in 3 columns gives 201 each, 603 in
        // all. An invalid QSize, as below for one column, turns the grid off.
        const int width = viewport()->width() / columns_;
        setGridSize(QSize(width, fontMetrics().height() + 4));
    } else {
        setGridSize(QSize());
    }
}

void CheckListBox::keyPressEvent(QKeyEvent* event) {
    // Moving through the lines or toggling a tick with the keyboard counts as a click.
    const int rowBefore = currentRow();
    // The base class acts first, so receivers of clickCheck already find the new tick and current
    // row.
    QListWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Space || currentRow() != rowBefore) {
        emit clickCheck();
    }
}

QString CheckListBox::cutLineTip(int row) const {
    const QListWidgetItem* line = item(row);
    if (line == nullptr) {
        return {};
    }
    // The tick box and the spaces around it come before the text.
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
                          2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 4;
    // With a 13-pixel indicator and margins of 2, 13 + 4 + 4 = 21 pixels go to the box, leaving
    // 179 of a 200-pixel column for the text.
    const int room = visualItemRect(line).width() - indicator;
    return textIsCut(fontMetrics(), line->text(), room) ? line->text() : QString();
}

QString CheckListBox::lineTip(int row) const {
    const QString cut = cutLineTip(row);
    const QString warning = item(row) != nullptr ? item(row)->data(kWarningRole).toString() : "";
    return cut.isEmpty() || warning.isEmpty() ? cut + warning : cut + "\n" + warning;
}

bool CheckListBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString tip = index.isValid() ? lineTip(index.row()) : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip, viewport());
        }
        // Handled here even without a tip, so the base class does not go on to show one of its
        // own.
        return true;
    }
    return QListWidget::viewportEvent(event);
}

void CheckListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    // The column width derives from the viewport's, so it has to follow every resize.
    updateColumnWidth();
}

} // namespace zelk::ui
