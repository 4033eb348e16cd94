#include "ui/CheckListBox.h"

#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolTip>

namespace zelk::ui {
namespace {

constexpr int kTextRole = Qt::UserRole;

class Line : public QListWidgetItem {
public:
    explicit Line(const std::string& text)
        : QListWidgetItem(toDisplay(text)),
          bytes_(QByteArray(text.data(), static_cast<qsizetype>(text.size()))) {
        setData(kTextRole, bytes_);
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }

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

void CheckListBox::addLine(const std::string& text, bool checked) {
    auto* line = new Line(text);
    line->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    addItem(line);
}

void CheckListBox::rebuild(const std::vector<std::pair<std::string, bool>>& lines, bool sorted) {
    setUpdatesEnabled(false);
    setSorted(false);
    clear();
    for (const auto& [text, checked] : lines) {
        addLine(text, checked);
    }
    setSorted(sorted);
    setUpdatesEnabled(true);
}

std::string CheckListBox::lineText(int row) const {
    const QByteArray bytes = item(row)->data(kTextRole).toByteArray();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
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
        const int width = viewport()->width() / columns_;
        setGridSize(QSize(width, fontMetrics().height() + 4));
    } else {
        setGridSize(QSize());
    }
}

void CheckListBox::keyPressEvent(QKeyEvent* event) {
    // Moving through the lines or toggling a tick with the keyboard counts as a click.
    const int rowBefore = currentRow();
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
    const int room = visualItemRect(line).width() - indicator;
    return textIsCut(fontMetrics(), line->text(), room) ? line->text() : QString();
}

bool CheckListBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString tip = index.isValid() ? cutLineTip(index.row()) : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip, viewport());
        }
        return true;
    }
    return QListWidget::viewportEvent(event);
}

void CheckListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    updateColumnWidth();
}

} // namespace zelk::ui
