/*
 * Builds a titled frame of radio buttons whose group ids are the item indexes, and places them by
 * hand on each resize.
 */
#include "ui/RadioGroup.h"

#include "ui/CutTextTips.h"

#include <QAbstractButton>
#include <QRadioButton>

namespace zelk::ui {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_.addButton(button, i);
    }
    setItemIndex(0);
    connect(&buttons_, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

void RadioGroup::setItemIndex(int index) {
    // An index without a button leaves the selection as it was, as does an empty list.
    if (QAbstractButton* button = buttons_.button(index)) {
        button->setChecked(true);
    }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    const QList<QAbstractButton*> all = buttons_.buttons();
    if (all.isEmpty()) {
        return;
    }
    const int top = 18;
    // A frame 82 high with three items gives (82 - 18 - 4) / 3 = 20 per row.
    const int step = (height() - top - 4) / static_cast<int>(all.size());
    for (int i = 0; i < all.size(); ++i) {
        all[i]->setGeometry(8, top + i * step, width() - 12, std::min(step, 20));
        setTextShowingCut(all[i], all[i]->text());
    }
}

} // namespace zelk::ui
