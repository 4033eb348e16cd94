/*
 * Measures a caption in its control's font against the room left for text, and sets or clears the
 * tooltip accordingly. The room is the width at the time of the call, so a control resized later
 * needs its caption set again.
 */
#include "ui/CutTextTips.h"

#include <QCheckBox>
#include <QRadioButton>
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
    // initFrom copies the widget's general state but not its caption, which is therefore filled in
    // by hand before the style is asked for the contents' width.
    option.text = text;
    // A radio button or tick box keeps its mark's room beside the text.
    const QStyle::SubElement contents =
        qobject_cast<QRadioButton*>(button) != nullptr ? QStyle::SE_RadioButtonContents
        : qobject_cast<QCheckBox*>(button) != nullptr  ? QStyle::SE_CheckBoxContents
                                                       : QStyle::SE_PushButtonContents;
    const int room = button->style()->subElementRect(contents, &option, button).width();
    button->setToolTip(textIsCut(button->fontMetrics(), text, room) ? text : QString());
}

} // namespace zelk::ui
