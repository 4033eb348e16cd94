#include "ui/QtDialogs.h"

#include "ui/TForm3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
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

// Every answer of the unsaved-changes box is a mnemonic of its own, and Alt and its letter
// answer it.
TEST(QtDialogs, TheUnsavedChangesBoxAnswersToItsMnemonics) {
    QStringList texts;
    QTimer::singleShot(50, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (const QAbstractButton* button : box->buttons()) {
            texts << button->text();
        }
        // A mnemonic reaches only the active window: under load the box takes a moment.
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_D, Qt::AltModifier);
        // A button pressed by its key clicks a moment later; one the key missed is cancelled,
        // and the test fails rather than waits.
        QTimer::singleShot(2000, box, [box] { box->reject(); });
    });
    ui::QtDialogs dialogs;
    EXPECT_EQ(dialogs.askToSave("Save the changes?", "ZELK Manager"), UnsavedAnswer::Discard);
    QString letters;
    for (const QString& text : texts) {
        const qsizetype at = text.indexOf('&');
        ASSERT_GE(at, 0) << texts.join(", ").toStdString();
        letters += text[at + 1].toLower();
    }
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "cds");
}

} // namespace
} // namespace zelk
