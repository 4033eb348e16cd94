#include "ui/CutTextTips.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace zelk::ui {

bool textIsCut(const QFontMetrics& font, const QString& text, int room) {
    return font.horizontalAdvance(text) > room;
}

void setTextShowingCut(QLabel* label, const QString& text) {
    label->setText(text);
    label->setToolTip(
        textIsCut(label->fontMetrics(), text, label->contentsRect().width()) ? text : QString());
}

void setTextShowingCut(QAbstractButton* button, const QString& text) {
    button->setText(text);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const int room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    button->setToolTip(textIsCut(button->fontMetrics(), text, room) ? text : QString());
}

} // namespace zelk::ui
