/*
 * Keeps the lines as given, a display order over them, and the rows shown, which are the ordered
 * lines that match the filter. New lines rebuild all three, a new filter only the rows, each
 * within a model reset so that views drop their old indexes. Ticks are not stored here: they are
 * read and set through the LineTicks functions by catalogue entry.
 */
#include "ui/CheckListModel.h"

#include "ui/DisplayText.h"

#include <algorithm>
#include <numeric>

namespace zelk::ui {

void CheckListModel::setLines(const std::vector<ListLine>& lines, bool sorted) {
    beginResetModel();
    lines_.clear();
    lines_.reserve(lines.size());
    for (const ListLine& given : lines) {
        Line& line = lines_.emplace_back();
        line.text = toDisplay(given.text);
        // Kept beside the display form so that lineBytes can return the text without the
        // conversion made for display.
        line.bytes = QByteArray::fromStdString(joinedText(given.text));
        line.sortKey = line.text.toCaseFolded();
        line.folder = toDisplay(given.folder);
        // The line break keeps a word from matching across the join: with text "abc" and folder
        // "def", "cd" finds nothing.
        line.search = line.sortKey + '\n' + line.folder.toCaseFolded();
        line.entry = given.entry;
        line.warning = given.warning.empty() ? QString() : toDisplayMessage(given.warning);
    }
    order_.resize(lines_.size());
    std::iota(order_.begin(), order_.end(), 0);
    if (sorted) {
        // Sorts positions, not lines, so rowOfLine can still use the positions given to setLines.
        // Equal keys are ordered by their bytes, "ALPHA" before "Alpha", and fully equal texts
        // keep the given order.
        std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
            const Line& left = lines_[static_cast<std::size_t>(a)];
            const Line& right = lines_[static_cast<std::size_t>(b)];
            const int order = left.sortKey.compare(right.sortKey);
            return order != 0 ? order < 0 : left.bytes < right.bytes;
        });
    }
    showMatching();
    endResetModel();
}

void CheckListModel::setFilterWords(const QStringList& words) {
    beginResetModel();
    filterWords_ = words;
    showMatching();
    endResetModel();
}

bool CheckListModel::matches(const Line& line) const {
    // Words may occur in any order, one in the text and another in the folder. With no words the
    // result is true, so every line shows.
    return std::all_of(filterWords_.begin(), filterWords_.end(),
                       [&](const QString& word) { return line.search.contains(word); });
}

void CheckListModel::showMatching() {
    shown_.clear();
    // Goes through order_, so the filtered rows keep the sorting; order_ must be up to date before
    // this runs.
    for (const int line : order_) {
        if (matches(lines_[static_cast<std::size_t>(line)])) {
            shown_.push_back(line);
        }
    }
}

std::string CheckListModel::lineBytes(int row) const {
    // lineOfRow checks its range, so a row that is not shown throws std::out_of_range.
    const QByteArray& bytes = lines_[static_cast<std::size_t>(lineOfRow(row))].bytes;
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

int CheckListModel::lineEntry(int row) const {
    return lines_[static_cast<std::size_t>(lineOfRow(row))].entry;
}

QString CheckListModel::lineWarning(int row) const {
    return lines_[static_cast<std::size_t>(lineOfRow(row))].warning;
}

int CheckListModel::rowOfLine(int line) const {
    const auto found = std::find(shown_.begin(), shown_.end(), line);
    return found == shown_.end() ? -1 : static_cast<int>(found - shown_.begin());
}

void CheckListModel::tickShown(bool ticked) {
    if (!ticks_.tick || shown_.empty()) {
        return;
    }
    for (const int line : shown_) {
        // Lines hidden by the filter keep their ticks, and lines without an entry are passed over.
        // The view is refreshed once at the end, and tickSet is not emitted.
        if (const int entry = lines_[static_cast<std::size_t>(line)].entry; entry >= 0) {
            ticks_.tick(entry, ticked);
        }
    }
    ticksChanged();
}

void CheckListModel::ticksChanged() {
    // With no rows the last index would be invalid, so nothing is sent.
    if (!shown_.empty()) {
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
    }
}

int CheckListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a line, and lines have no children.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Line& line = lines_[static_cast<std::size_t>(lineOfRow(index.row()))];
    switch (role) {
    case Qt::DisplayRole:
        // A line the filter shows for its folder alone says so, or it would seem not to match.
        if (std::any_of(filterWords_.begin(), filterWords_.end(),
                        [&](const QString& word) { return !line.sortKey.contains(word); })) {
            // With the filter "f1", a line "Falcon" in folder "mods/f1" reads "Falcon (folder:
            // mods/f1)".
            return line.text + " (folder: " + line.folder + ")";
        }
        return line.text;
    case Qt::CheckStateRole:
        if (line.entry < 0 || !ticks_.ticked) {
            // No value at all, rather than Unchecked, makes the view draw no tick box.
            return {};
        }
        return ticks_.ticked(line.entry) ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        return line.warning.isEmpty() ? QVariant() : QVariant(warningColour());
    default:
        return {};
    }
}

bool CheckListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount() ||
        !ticks_.tick) {
        return false;
    }
    const int entry = lineEntry(index.row());
    if (entry < 0) {
        return false;
    }
    ticks_.tick(entry, value.toInt() == Qt::Checked);
    // The view reads the tick again instead of assuming the new value, since the tick function may
    // refuse it, as ticksIn does for an entry with toTrash set.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit tickSet();
    return true;
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag the view does not let the player toggle the line.
    return lineEntry(index.row()) >= 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

} // namespace zelk::ui
