#include "MainWindowHarness.h"
#include "commands/CheckTexts.h"
#include "support/ArchiveBuilder.h"
#include "support/GameFolderBuilder.h"
#include "support/TrackInfoBuilder.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

// Aurora installed; the archive holds the car Kestrel and the scenery Alps.
class InstallWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = harness.game.path();
        fixtures::writeCar(root, "Aurora", {"Aurora", "Aurora S", 1});
        fixtures::writeScenery(root, "Hills", {"hills", "Hills", {{"Up"}}});
        fixtures::writeFrontEnd(root, {});
        fixtures::writeProfile(root, "Anna", 2, 1);
        fixtures::TempDir made;
        fixtures::writeCar(made.path(), "Kestrel", {"Kestrel", "Kestrel Rally", 4});
        fixtures::writeScenery(made.path(), "Alps", {"alps", "Alpine Pass", {{"Top"}}});
        const std::string car = made / "QX-EditCars/Kestrel/EditCar.car";
        const std::string track = made / "QX-EditTracks/Alps/EditTrack.sci";
        const std::vector<fixtures::ArchiveItem> items = {
            {"download/Kestrel/EditCar.car", fixtures::readFile(car)},
            {"download/Alps/EditTrack.sci", fixtures::readFile(track)}};
        fixtures::writeArchive(archive, fixtures::ArchiveFormat::Zip, items);
        fixtures::writeFolder(unpacked, items);
        window = &harness.start();
        window->PageControl1->setCurrentIndex(0);
        harness.recorders.dialogs.boxes.clear();
    }

    void drop(const std::vector<std::string>& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& file : files) {
            urls.append(QUrl::fromLocalFile(QString::fromStdString(file)));
        }
        data.setUrls(urls);
        // As the window system delivers a drag: the window must accept it as it enters, and
        // then gets the drop.
        QObject* target = window;
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        target->event(&enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        target->event(&event);
    }
    std::vector<fixtures::ShownBox>& boxes() { return harness.recorders.dialogs.boxes; }
    bool kestrelTicked() const {
        const auto texts = window->CLBox1->lineTexts();
        const auto at = std::find(texts.begin(), texts.end(), "Kestrel Rally");
        return at != texts.end() && window->CLBox1->isChecked(static_cast<int>(at - texts.begin()));
    }

    MainWindowHarness harness;
    ui::TForm1* window = nullptr;
    fixtures::TempDir downloads{fixtures::Disk::Local};
    std::string archive = downloads / "pack.zip";
    std::string unpacked = downloads / "pack"; // the same, unpacked by hand
};

struct InstallCase {
    const char* name;
    bool byButton; // else by a drop
    bool answer;
    bool folder = false;       // the unpacked folder is dropped, not the archive
    bool folderChosen = false; // the unpacked folder is chosen by "Install an unpacked folder…"
};

class InstallAnswerTest : public InstallWindowTest,
                          public ::testing::WithParamInterface<InstallCase> {};

// The question lists what the archive holds; Yes installs and reads the folder again with the
// player's ticks kept, No writes nothing.
TEST_P(InstallAnswerTest, AsksFirstAndInstallsOnlyOnYes) {
    const InstallCase& c = GetParam();
    window->CLBox1->setCurrentRow(0);
    QTest::keyClick(window->CLBox1, Qt::Key_Space); // Aurora unticked, not saved
    harness.recorders.dialogs.answers = {c.answer};
    if (c.byButton) {
        harness.recorders.dialogs.chosenFiles = {archive};
        QTest::mouseClick(window->CarInstall, Qt::LeftButton);
    } else if (c.folderChosen) {
        ASSERT_TRUE(window->CarInstall->actions().contains(window->InstallFolder));
        harness.recorders.dialogs.chosenFolder = unpacked;
        window->InstallFolder->trigger();
    } else {
        drop({c.folder ? unpacked : archive});
    }
    ASSERT_EQ(boxes().size(), c.byButton || c.folderChosen ? 2u : 1u);
    if (c.folderChosen) {
        EXPECT_EQ(boxes().front(), (fixtures::ShownBox{"Install the add-ons of an unpacked folder",
                                                       "Choose a folder", MessageIcon::None}));
    }
    if (c.byButton) {
        EXPECT_EQ(boxes().front(),
                  (fixtures::ShownBox{"Archives (*.zip *.7z *.rar *.tar *.tar.gz *.tgz *.tar.bz2 "
                                      "*.tar.xz);;All files (*)",
                                      "Install add-ons", MessageIcon::None}));
    }
    const std::string& question = boxes().back().text;
    EXPECT_EQ(boxes().back().caption, "Install add-ons");
    EXPECT_TRUE(question.starts_with("Install these add-ons into the game folder?\n\n"))
        << question;
    // In the order the source lists them: the archive as written, the folder by name.
    const std::string from = c.folder ? "\"pack\"" : "\"pack.zip\"";
    for (const char* addon : {"Car \"Kestrel\" (", "Scenery \"Alps\" ("}) {
        const std::size_t at = question.find(addon);
        ASSERT_NE(at, std::string::npos) << question;
        EXPECT_EQ(question.find("), from " + from + "\n", at), question.find(')', at)) << question;
    }
    EXPECT_EQ(std::filesystem::exists(harness.game / "QX-EditCars/Kestrel/EditCar.car"), c.answer);
    EXPECT_EQ(std::filesystem::exists(harness.game / "QX-EditTracks/Alps/EditTrack.sci"), c.answer);
    EXPECT_EQ(kestrelTicked(), c.answer);
    EXPECT_EQ(window->CLBox3->count(), c.answer ? 2 : 1);
    EXPECT_EQ(window->catalogue().selectedCarCount(), c.answer ? 1 : 0) << "Aurora stays unticked";
    EXPECT_EQ(window->StatusLine->text(), c.answer ? "Installed 2 add-ons." : "");
    EXPECT_TRUE(window->windowTitle().startsWith('*'));
}

INSTANTIATE_TEST_SUITE_P(Answers, InstallAnswerTest,
                         ::testing::Values(InstallCase{"DropYes", false, true},
                                           InstallCase{"DropNo", false, false},
                                           InstallCase{"DropFolderYes", false, true, true},
                                           InstallCase{"ChosenFolderYes", false, true, true, true},
                                           InstallCase{"ButtonYes", true, true},
                                           InstallCase{"ButtonNo", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallWindowTest, NothingToInstallIsSaidWithTheReason) {
    const std::string notes = downloads / "notes.txt";
    fixtures::writeFile(notes, "no archive");
    drop({notes});
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Nothing to install.\n\n\"notes.txt\" is not an archive the "
                               "manager can read (zip, 7z, rar, tar).");
    EXPECT_EQ(boxes()[0].icon, MessageIcon::Warning);
}

// A save cut short waits to be completed: the install leaves the folder as the journal knows it.
TEST_F(InstallWindowTest, NothingInstallsWhileASaveCutShortWaits) {
    fixtures::writeFile(harness.game / "rumm.saving", "cut short");
    drop({archive});
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, cutShortSaveWaitsInWindowText(FolderCommand::Install));
    EXPECT_FALSE(std::filesystem::exists(harness.game / "QX-EditCars/Kestrel"));
}

// What fails while installing is shown after the install; what the question showed is not
// shown again.
TEST_F(InstallWindowTest, AFailureWhileInstallingIsShownAfterTheInstall) {
    harness.recorders.dialogs.answers = {true};
    // While the player reads the question, another program takes the scenery's name.
    harness.recorders.dialogs.beforeAnswer = [&] {
        fixtures::makeDirectories(harness.game / "QX-EditTracks/ALPS");
    };
    drop({archive});
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(
        boxes()[1].text.starts_with("Scenery \"Alps\" of \"pack.zip\" could not be installed"))
        << boxes()[1].text;
    EXPECT_TRUE(kestrelTicked());
    EXPECT_EQ(window->StatusLine->text(), "Installed 1 add-on; 1 not installed.");
}

// A key pressed while the folder is read again after the install (Ctrl+Tab here) was aimed at the
// window as it was before: it turns no page once the folder is read.
TEST_F(InstallWindowTest, AKeyPressedWhileTheFolderIsReadAgainIsDropped) {
    harness.recorders.dialogs.answers = {true};
    harness.recorders.progress.onShow = [&] {
        QCoreApplication::postEvent(
            window->PageControl1,
            new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier));
    };
    drop({archive});
    QCoreApplication::processEvents();
    EXPECT_TRUE(kestrelTicked());
    EXPECT_EQ(window->PageControl1->currentIndex(), 0);
}

} // namespace
} // namespace zelk
