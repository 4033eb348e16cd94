#include "ui/QtDialogs.h"

#include "ui/TForm3.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace zelk {
namespace {

struct ShownBox {
    bool staysOnTop = false;
    bool active = false;
    QString text;
};

// Shows a box and reads how it stands once it is up, then closes it.
ShownBox showBox() {
    ShownBox seen;
    QTimer::singleShot(50, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.active = box->isActiveWindow();
        seen.text = box->text();
        box->accept();
    });
    ui::QtDialogs dialogs;
    dialogs.messageBox("Folder Alpha contains no EditCar.car file.", "Error", MessageIcon::Warning);
    return seen;
}

TEST(QtDialogs, BoxesStandAboveTheSplashWhileItIsUpAndTakeTheFocus) {
    ui::TForm3 splash;
    splash.show();
    const ShownBox duringStartUp = showBox();
    EXPECT_TRUE(duringStartUp.staysOnTop);
    EXPECT_TRUE(duringStartUp.active);
    EXPECT_EQ(duringStartUp.text, "Folder Alpha contains no EditCar.car file.");

    splash.close();
    const ShownBox later = showBox();
    EXPECT_FALSE(later.staysOnTop);
    EXPECT_TRUE(later.active);
}

} // namespace
} // namespace zelk
