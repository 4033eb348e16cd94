#include "ui/TAboutForm.h"

namespace zelk::ui {

TAboutForm::TAboutForm() : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("AboutForm");
    setWindowTitle("About ...");
    setFixedSize(256, 176);
}

} // namespace zelk::ui
