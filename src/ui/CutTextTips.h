#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QString>

namespace zelk::ui {

// Sets the caption; where the control is too narrow to show all of it, the whole text becomes
// its tooltip, and where it fits, no tooltip repeats it.
void setTextShowingCut(QLabel* label, const QString& text);
void setTextShowingCut(QAbstractButton* button, const QString& text);

// Whether text set in font would need more than room pixels.
bool textIsCut(const QFontMetrics& font, const QString& text, int room);

} // namespace zelk::ui
