#pragma once

#include <QWidget>

namespace zelk::ui {

// The About box (unit QX_AboutBox).
class TAboutForm : public QWidget {
public:
    TAboutForm();
};

} // namespace zelk::ui
