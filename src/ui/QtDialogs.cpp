#include "ui/QtDialogs.h"

#include "ui/DisplayText.h"

#include <QMessageBox>

namespace zelk::ui {

void QtDialogs::messageBox(const std::string& text, const std::string& caption, MessageIcon icon) {
    const QMessageBox::Icon shown = icon == MessageIcon::Warning ? QMessageBox::Warning
                                    : icon == MessageIcon::Error ? QMessageBox::Critical
                                                                 : QMessageBox::NoIcon;
    QMessageBox box(shown, toDisplay(caption), toDisplayMessage(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace zelk::ui
