/*
 * Checks that the scan's JSON report says what the main window shows for the same game folder.
 * scanReport() builds the report inside the test, the harness then starts the window, and
 * expectReportAgreesWithWindow() compares lists, options and presets side by side. The QxmProgram
 * tests run the built program instead and look at its output, error text and exit codes. A folder
 * has to be filled before either side reads it.
 */
#include "qxm/ScanReport.h"

#include "../ui/MainWindowHarness.h"
#include "sample-game/SampleGame.h"
#include "support/GameFolderBuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>
#include <limits>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

// Turns each byte into the code point of the same number, so the byte E9 becomes é.
QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Everything the window shows after start-up, in the report's terms.
void expectReportAgreesWithWindow(const QJsonObject& report, MainWindowHarness& harness) {
    ui::TForm1& window = *harness.window;

    QJsonArray boxes;
    for (const auto& box : harness.recorders.dialogs.boxes) {
        boxes.append(QJsonObject{{"caption", latin1(box.caption)}, {"text", latin1(box.text)}});
    }
    EXPECT_EQ(report["messages"].toArray(), boxes);

    const QJsonArray cars = report["cars"].toArray();
    // The sizes must match before the rows are read in step. ASSERT_EQ leaves just this helper, so
    // the calling test still runs its own checks after a mismatch.
    ASSERT_EQ(cars.size(), window.CLBox1->count());
    for (int row = 0; row < cars.size(); ++row) {
        const QJsonObject car = cars[row].toObject();
        // listText holds a car's text for several display choices; the window shows one at a time,
        // so the entry at the selected index is compared.
        EXPECT_EQ(car["listText"].toArray().at(window.RGDisplay->itemIndex()).toString(),
                  latin1(window.CLBox1->lineText(row)));
        EXPECT_EQ(car["enabled"].toBool(), window.CLBox1->isChecked(row));
    }
    // With no cars the label is left unchecked. With 12 cars of which 3 are selected it must read
    // "Add-on Cars (3/12 Selected)".
    if (window.CLBox1->count() > 0) {
        EXPECT_EQ(window.Label1->text(), QString("Add-on Cars (%1/%2 Selected)")
                                             .arg(report["selectedCarCount"].toInt())
                                             .arg(cars.size()));
    }

    EXPECT_EQ(report["trackManagerEnabled"].toBool(), window.TabSheet2->isEnabled());
    // A disabled tab's list is not compared, because the report may still have sceneries then: the
    // edge-case folder has Alps in its report while the track manager is off.
    if (window.TabSheet2->isEnabled()) {
        const QJsonArray sceneries = report["sceneries"].toArray();
        ASSERT_EQ(sceneries.size(), window.CLBox3->count());
        for (int row = 0; row < sceneries.size(); ++row) {
            EXPECT_EQ(sceneries[row]["title"].toString(), latin1(window.CLBox3->lineText(row)));
            EXPECT_EQ(sceneries[row]["ticked"].toBool(), window.CLBox3->isChecked(row));
        }
    }

    const QJsonArray profiles = report["profiles"].toArray();
    ASSERT_EQ(profiles.size(), window.CLBox2->count());
    for (int row = 0; row < profiles.size(); ++row) {
        EXPECT_EQ(profiles[row]["folder"].toString(), latin1(window.CLBox2->lineText(row)));
        EXPECT_EQ(profiles[row]["ticked"].toBool(), window.CLBox2->isChecked(row));
    }

    const QJsonObject options = report["options"].toObject();
    EXPECT_EQ(options["width"].toInt(), window.formWidth());
    EXPECT_EQ(options["height"].toInt(), window.formHeight());
    EXPECT_EQ(options["displayFormat"].toInt(), window.RGDisplay->itemIndex());
    EXPECT_EQ(options["displayFormat2"].toInt(), window.RGDisplay2->itemIndex());
    EXPECT_EQ(options["sortList"].toBool(), window.CBSort->isChecked());
    EXPECT_EQ(options["makeBackups"].toBool(), window.CBBup->isChecked());
    const QJsonArray presets = report["presets"].toArray();
    for (int p = 0; p < kPresetCount; ++p) {
        EXPECT_EQ(presets[p]["caption"].toString(),
                  window.BChoose[static_cast<std::size_t>(p)]->text());
    }
}

QJsonObject scanReport(const std::string& gameRoot) {
    QByteArray json;
    FileSystem files;
    // The writer hands over the text in pieces, and a string_view need not end in a zero byte, so
    // each piece is appended with its size.
    qxm::writeScanReportJson(qxm::HeadlessStart(gameRoot, files), [&json](std::string_view piece) {
        json.append(piece.data(), static_cast<qsizetype>(piece.size()));
    });
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Written as it goes, the text must be what Qt itself makes of the same report.
    EXPECT_EQ(document.toJson(), json);
    return document.object();
}

TEST(ScanReport, AgreesWithTheWindowOnTheSampleGame) {
    MainWindowHarness harness;
    sample::writeSampleGame(harness.game.path());
    // The settings must be on disk before the scan and the window start. [Set1] lists Falcon_GT,
    // the single member expected of the first preset below.
    fixtures::writeFile(harness.game / "rumm.ini",
                        "[Options]\r\nWidth=800\r\nDisplayFormat=3\r\nMakeBackups=1\r\n\r\n"
                        "[Profiles]\r\nben\r\n\r\n[Set1]\r\nName=Rally\r\nFalcon_GT\r\n\r\n");
    // The report is taken before the window starts, so nothing that start-up might write can find
    // its way into it.
    const QJsonObject report = scanReport(harness.game.path());
    harness.start();
    expectReportAgreesWithWindow(report, harness);
    EXPECT_EQ(report["cars"].toArray().size(), 12);
    EXPECT_EQ(report["sceneries"].toArray().size(), 5);
    EXPECT_EQ(report["presets"].toArray().at(0)["members"].toArray(),
              QJsonArray{QString("Falcon_GT")});
}

TEST(ScanReport, AgreesWithTheWindowOnAFolderOfEdgeCases) {
    MainWindowHarness harness;
    // Two cars share the folder name Alpha, one folder has no car file and another has a file of
    // five bytes, so the scan meets a clash and broken cars at once.
    fixtures::writeCar(harness.game.path(), "Alpha", {"C", "C Alpha", 7});
    fixtures::writeCar(harness.game.path(), "Alpha", {"C", "C Beta", 8}, true);
    fixtures::makeDirectories(harness.game / "QX-EditCars/NoFile");
    fixtures::writeFile(harness.game / "QX-EditCars/Cut/EditCar.car", "short");
    // Quotes, backslashes, control characters and bytes above 7F need escaping or converting in
    // the JSON; scanReport() compares the result with Qt's own text, which catches a wrong escape.
    fixtures::writeCar(harness.game.path(), "Odd\x7F",
                       {"Q\"\\\x01\x1F\xFF", "Q\"\\ \t\r\n\x80\b\f", 3});
    fixtures::TrackSpec exact{"Exact"};
    exact.lengthKm = 2.35f;
    fixtures::writeScenery(harness.game.path(), "Alps", {"alps", "Alps \xE9t\xE9", {exact}});
    const QJsonObject report = scanReport(harness.game.path());
    harness.start();
    expectReportAgreesWithWindow(report, harness);
    EXPECT_FALSE(report["trackManagerEnabled"].toBool());
    const QJsonArray tracks = report["sceneries"].toArray().at(0)["tracks"].toArray();
    // As a double, 2.35f is about 2.3499999046, so the report has to carry the float's exact
    // value; a length rounded to 2.35 would fail.
    EXPECT_EQ(tracks.at(0)["lengthKm"].toDouble(), static_cast<double>(2.35f));
    EXPECT_EQ(report["sceneries"].toArray().at(0)["title"].toString(),
              QString::fromUtf8("Alps \u00e9t\u00e9"));
    EXPECT_EQ(report["messages"].toArray().size(), 5); // kind 1, I/O, kind 4, FrontEnd, profiles
}

class QxmProgram : public ::testing::Test {
protected:
    // Returns standard output even when the exit code is wrong, since these expectations do not
    // stop the test; standard error then appears in the failure message.
    QByteArray run(const QStringList& arguments, int expectedExit) {
        QProcess process;
        process.start(QXM_PATH, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), expectedExit) << process.readAllStandardError().data();
        return process.readAllStandardOutput();
    }
    fixtures::TempDir game;
};

TEST_F(QxmProgram, PrintsExactlyOneJsonObjectWithExactLengths) {
    fixtures::TrackSpec track{"T"};
    track.lengthKm = 2.35f;
    fixtures::writeScenery(game.path(), "Alps", {"alps", "Alps", {track}});
    const QByteArray output =
        run({"scan", "--game", QString::fromStdString(game.path()), "--json"}, 0);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    // Qt's parser reports text after the first value as an error, so a stray line or a second
    // object fails here.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << output.constData();
    ASSERT_TRUE(document.isObject());
    const QJsonObject report = document.object();
    EXPECT_EQ(report["gameRoot"].toString(), QString::fromStdString(game.path()));
    EXPECT_EQ(report["sceneries"].toArray().at(0)["tracks"].toArray().at(0)["lengthKm"].toDouble(),
              static_cast<double>(2.35f));
    EXPECT_EQ(report["messages"].toArray().size(), 3); // no cars, front-end or profiles folder
}

TEST_F(QxmProgram, PrintsATableAndRefusesOtherCommands) {
    // A FrontEnd folder alone is enough for the scan to run; without it, this folder would be
    // refused with exit code 2 as no game.
    fixtures::makeDirectories(game / "FrontEnd");
    const QByteArray table = run({"scan", "-g", QString::fromStdString(game.path())}, 0);
    EXPECT_TRUE(table.contains("Cars (0 of 0 selected)"));
    EXPECT_TRUE(table.contains("[ZELK Car Manager Error]"));
    run({"install"}, 2);
}

TEST_F(QxmProgram, UsageErrorsExitWithTwoAndNameTheProgram) {
    fixtures::writeFile(game / "file", "");
    const QString folder = QString::fromStdString(game.path());
    const QStringList wrong[] = {
        {"scan", "--game", folder}, // a folder that is no game
        {"scan", "--game", folder + "/absent"},
        {"scan", "--game", folder + "/file"},
        {"scan", "--bogus"},
        {"scan", "--game"},
        {},
    };
    // run() gives back standard output alone, while a usage error is checked on both channels:
    // nothing on standard output and a message on standard error.
    for (const QStringList& arguments : wrong) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess process;
        process.start(QXM_PATH, arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(process.readAllStandardError().startsWith("qxm: "));
    }
    const QByteArray help = run({"--help"}, 0);
    EXPECT_TRUE(help.startsWith("Usage: qxm ")) << help.constData();
}

TEST_F(QxmProgram, TheTableCountsTracksAndAlignsNamesAsShownAndSafe) {
    fixtures::writeScenery(game.path(), "One", {"one", "Caf\xC3\xA9", {{"T"}}});
    fixtures::writeScenery(game.path(), "Two", {"two", "Caf\xE9", {{"T"}, {"U"}}});
    fixtures::writeScenery(game.path(), "Three", {"three", "Bad\x1B[2J\x07\x7F", {{"T"}}});
    // The expected rows pad a title to 28 characters: arg("", 28 - 9) yields 19 spaces after the
    // nine characters that Bad, [2J and three replacements come to.
    const QString table =
        QString::fromUtf8(run({"scan", "-g", QString::fromStdString(game.path())}, 0));
    // A title's control characters would move or clear the player's terminal: each shows as one
    // replacement character.
    EXPECT_TRUE(table.contains(
        QString("Three                Bad\uFFFD[2J\uFFFD\uFFFD%1 1 track\n").arg("", 28 - 9)))
        << table.toStdString();
    // The UTF-8 title and the Windows-1252 one read alike and take the same room.
    EXPECT_TRUE(
        table.contains(QString("One                  Caf\u00e9%1 1 track\n").arg("", 28 - 4)))
        << table.toStdString();
    // Café counts as four characters in either encoding, so 24 spaces follow, and two tracks take
    // the plural.
    EXPECT_TRUE(
        table.contains(QString("Two                  Caf\u00e9%1 2 tracks\n").arg("", 28 - 4)));
}

} // namespace
} // namespace zelk
