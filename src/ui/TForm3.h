#pragma once

#include "platform/ProgressDisplay.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

namespace zelk::ui {

// The borderless progress window of the start-up scans (unit QX_Manager_Splash).
class TForm3 : public QWidget, public ProgressDisplay {
public:
    TForm3();

    void show() override;
    void setBarWidth(int pixels) override;
    void showName(const std::string& name) override;
    void close() override;

    QLabel* Image1;
    QFrame* Shape1;
    QLabel* Label2;
    QLabel* Label1;

private:
    bool closed_ = false;
};

} // namespace zelk::ui
