/*
 * Checks how the car folders of a game become catalogue entries, from splitting a name into words
 * up to a whole scan of folders on disk. The first two tests call the model and warning functions
 * directly. CarScanTest lays out folders in a temporary game folder, runs Scan4Cars on a recording
 * platform, then compares the catalogue with the boxes, bar widths and events recorded on the way.
 * ScanCarValuesTest goes one level lower and hands built tables to ScanCAR. Folders and injected
 * failures have to be in place before scan() is called, because the results are compared after
 * that single pass.
 */
#include "scan/CarScan.h"

#include "platform/IoError.h"
#include "scan/CarModel.h"
#include "support/GameFolderBuilder.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::CellSpec;
using fixtures::integerColumn;
using fixtures::textColumn;

TEST(CarModel, RemovesTheClassWordsFromTheCarName) {
    struct Case {
        const char* className;
        const char* carName;
        const char* model;
    };
    // A word of the car name goes when it equals a word of the class name, wherever either stands:
    // "GT Falcon" loses both words to "Falcon GT". The comparison is case-sensitive, so "falcon"
    // removes nothing.
    const Case cases[] = {
        {"Falcon GT", "Falcon GT Sport 2003", "Sport 2003"},
        {"Falcon GT", "GT Falcon", ""},
        {"", "Falcon GT", "Falcon GT"},
        {"falcon", "Falcon GT", "Falcon GT"},
        {"GT", "Falcon  GT", "Falcon  GT"}, // the second space starts the word " GT"
        {"GT", "Falcon GT ", "Falcon"},
        {"X", "", ""},
        {"a b a", "a c a b d", "c d"}, // repeated words on either side
        {" ", "  x", "x"},             // a lone space is a word of its own
    };
    for (const Case& c : cases) {
        EXPECT_EQ(computeModel(c.className, c.carName), c.model)
            << c.className << " / " << c.carName;
    }
    // A space ends a word only once the word has a character, so a space at the start of a word
    // belongs to it. In " a  b " the first space opens " a", the next ends it, the third opens "
    // b" and the last ends that without adding an empty word.
    EXPECT_EQ(splitCarNameWords(" a  b "), (std::vector<std::string_view>{" a", " b"}));
}

TEST(CarWarnings, HaveTheirExactTexts) {
    fixtures::Journal journal;
    fixtures::RecordingDialogs dialogs(journal);
    for (const CarFolderWarning kind :
         {CarFolderWarning::NoCarFile, CarFolderWarning::TakenWhereInstalled,
          CarFolderWarning::TakenWhereParked, CarFolderWarning::InBothPlaces}) {
        Err(dialogs, kind, "Alpha");
    }
    // The line break is "\n\r", in that order, and the comparison is exact, so "\r\n" would fail.
    const std::string sorry =
        ".\n\rStill car will be installed. You have to solve this case on your own, sorry.";
    const std::vector<fixtures::ShownBox> expected = {
        {"Folder Alpha contains no EditCar.car file. Folder skipped.", "Error",
         MessageIcon::Warning},
        {"\"QX-EditCars\" folder already contains Alpha" + sorry, "Error", MessageIcon::Warning},
        {"\"QX-EditCars\\Bak\" folder already contains Alpha" + sorry, "Error",
         MessageIcon::Warning},
        {"Two folders with identical names (Alpha) encountered.\n\rDevodare will ignore this. "
         "You have to delete one of them.",
         "Error", MessageIcon::Warning},
    };
    // Compares text, caption, icon and the order of the boxes, one for each kind passed to Err.
    EXPECT_EQ(dialogs.boxes, expected);
}

class CarScanTest : public ::testing::Test {
protected:
    bool scan() {
        catalogue.gameRoot = game.path();
        Platform platform = recorders.platform();
        return Scan4Cars(catalogue, platform);
    }
    // Gives the folder names at one location, "std" or "bak", in catalogue order. It also checks
    // that each car it returns is enabled exactly when it is installed.
    std::vector<std::string> folders(const char* location) const {
        std::vector<std::string> names;
        for (const CarEntry& car : catalogue.cars) {
            if (placeText(car.location) == std::string(location)) {
                names.push_back(car.folder);
                EXPECT_EQ(car.enabled, car.location == CarPlace::Installed);
            }
        }
        return names;
    }
    // Lists through the same file system as the scan, so an expected order follows the disk's own
    // listing instead of assuming a sorted one.
    std::vector<std::string> listed(const std::string& folder) {
        std::vector<std::string> names;
        for (const DirEntry& entry : recorders.files.list(folder)) {
            names.push_back(entry.name);
        }
        return names;
    }
    void car(const std::string& folder, bool parked = false) {
        fixtures::writeCar(game.path(), folder, {"Class", "Car " + folder, 1}, parked);
    }

    fixtures::TempDir game;
    fixtures::RecordingPlatform recorders;
    Catalogue catalogue;
};

TEST_F(CarScanTest, InstalledCarsThenParkedOnesInListingOrderWithTheirValues) {
    car("Beta");
    car("Alpha");
    car("Gamma", true);
    car("bak", true); // a folder called bak inside bak is an ordinary parked car
    fixtures::writeCar(game.path(), "Delta", {"Falcon GT", "Falcon GT Sport 2003", 300});
    ASSERT_TRUE(scan());
    EXPECT_TRUE(recorders.dialogs.boxes.empty());

    std::vector<std::string> installed = listed(game / "QX-EditCars");
    // The parked folder sits among the installed cars on disk but is no car. The erase needs "bak"
    // to be found, which the parked cars written above ensure.
    installed.erase(std::find(installed.begin(), installed.end(), "bak"));
    EXPECT_EQ(folders("std"), installed);
    EXPECT_EQ(folders("bak"), listed(game / "QX-EditCars/bak"));
    ASSERT_EQ(catalogue.carCount(), 5);
    const auto delta = std::find_if(catalogue.cars.begin(), catalogue.cars.end(),
                                    [](const CarEntry& c) { return c.folder == "Delta"; });
    ASSERT_NE(delta, catalogue.cars.end());
    EXPECT_EQ(delta->className, "Falcon GT");
    EXPECT_EQ(delta->carName, "Falcon GT Sport 2003");
    EXPECT_EQ(delta->model, "Sport 2003");
    EXPECT_EQ(delta->raceClass, 300);
    // One width for each car, in fifths of 321 rounded to the nearest whole: 2 * 321 / 5 = 128.4
    // gives 128, and 3 * 321 / 5 = 192.6 gives 193.
    EXPECT_EQ(recorders.progress.barWidths, (std::vector<int>{64, 128, 193, 257, 321}));
}

// On a disk that ignores case the three names are one folder, and the expectations hold there too.
TEST_F(CarScanTest, AFolderNamedBakInAnyCaseIsNeverAnInstalledCar) {
    for (const char* name : {"bak", "BAK", "Bak"}) {
        car(name);
    }
    car("Real");
    ASSERT_TRUE(scan());
    EXPECT_EQ(folders("std"), std::vector<std::string>{"Real"});
    // "bak" itself is the parked folder; its own content is not a car folder.
    EXPECT_TRUE(folders("bak").empty());
}

TEST_F(CarScanTest, ParkedDuplicateOfAnEarlierNameIsDroppedWithAWarning) {
    car("Alpha");
    car("Alpha", true);
    car("BETA");
    car("Beta", true);
    ASSERT_TRUE(scan());
    // Installed cars are taken first, so the parked Alpha is the one dropped. Names are compared
    // with their case: BETA and Beta both stay, which makes three cars.
    EXPECT_EQ(catalogue.carCount(), 3);
    EXPECT_EQ(folders("bak"), std::vector<std::string>{"Beta"});
    ASSERT_EQ(recorders.dialogs.boxes.size(), 1u);
    EXPECT_EQ(recorders.dialogs.boxes[0].text,
              "Two folders with identical names (Alpha) encountered.\n\rDevodare will ignore "
              "this. You have to delete one of them.");
}

TEST_F(CarScanTest, FoldersWithoutACarFileAreSkippedWithAWarningAndBakIsCreated) {
    fixtures::makeDirectories(game / "QX-EditCars/Empty");
    // A plain file among the car folders is passed over silently; the single box below is for
    // Empty.
    fixtures::writeFile(game / "QX-EditCars/loose-file.txt", "not a folder");
    ASSERT_TRUE(scan());
    EXPECT_EQ(catalogue.carCount(), 0);
    EXPECT_TRUE(recorders.files.isDirectory(game / "QX-EditCars/bak"));
    ASSERT_EQ(recorders.dialogs.boxes.size(), 1u);
    EXPECT_EQ(recorders.dialogs.boxes[0].text,
              "Folder Empty contains no EditCar.car file. Folder skipped.");
    // A skipped folder does not move the progress bar.
    EXPECT_TRUE(recorders.progress.barWidths.empty());
}

TEST_F(CarScanTest, ABakFolderThatCannotBeCreatedLeavesTheInstalledCarsListed) {
    car("Alpha");
    recorders.files.faults().failPath(game / "QX-EditCars/bak");
    // Failing to create the parked folder neither fails the scan nor shows a box.
    ASSERT_TRUE(scan());
    EXPECT_EQ(folders("std"), std::vector<std::string>{"Alpha"});
    EXPECT_FALSE(recorders.files.exists(game / "QX-EditCars/bak"));
    EXPECT_TRUE(recorders.dialogs.boxes.empty());
}

TEST_F(CarScanTest, FixedNamesAreFoundInAnyLetterCase) {
    fixtures::writeFile(game / "qx-editcars/Alpha/EDITCAR.CAR",
                        fixtures::carFile({"Class", "Name", 9}));
    fixtures::writeFile(game / "qx-editcars/BAK/Parked/editcar.car",
                        fixtures::carFile({"Class", "Other", 4}));
    ASSERT_TRUE(scan());
    ASSERT_EQ(catalogue.carCount(), 2);
    // Catalogue positions count from 1, and installed cars come before parked ones, so car 1 is
    // Alpha.
    EXPECT_EQ(catalogue.car(1).raceClass, 9);
    EXPECT_EQ(catalogue.car(2).folder, "Parked");
    EXPECT_EQ(catalogue.car(2).raceClass, 4);
}

TEST_F(CarScanTest, MissingCarsFolderIsReportedAfterClosingTheProgressWindow) {
    EXPECT_FALSE(scan());
    EXPECT_EQ(catalogue.carCount(), 0);
    // Progress and dialogs write to one shared journal, which is what makes their relative order
    // visible here.
    EXPECT_EQ(recorders.journal.events,
              (std::vector<std::string>{"progress closed", "box: ZELK Car Manager Error"}));
}

TEST_F(CarScanTest, UnreadableCarFileIsReportedOnceAndTheScanGoesOn) {
    const std::string whole = fixtures::carFile({"Kestrel", "Kestrel Rally", 3});
    // Cut inside the Edit_CarsDB table: the class name is read, the race class is not.
    fixtures::writeFile(game / "QX-EditCars/Broken/EditCar.car",
                        whole.substr(0, whole.find("CarName") + 20));
    car("Fine");
    ASSERT_TRUE(scan());
    ASSERT_EQ(catalogue.carCount(), 2);
    ASSERT_EQ(recorders.dialogs.boxes.size(), 1u);
    const fixtures::ShownBox& box = recorders.dialogs.boxes[0];
    EXPECT_EQ(box.caption, "ZELK Manager");
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_NE(box.text.find("Read beyond end of file"), std::string::npos);
    EXPECT_NE(box.text.find("/Broken/"), std::string::npos);
    EXPECT_EQ(box.text.back(), '.');
    // The broken car keeps its entry: the class name read before the cut stays, and the race class
    // remains at its initial 0.
    for (const CarEntry& c : catalogue.cars) {
        EXPECT_EQ(c.raceClass, c.folder == "Fine" ? 1 : 0);
        EXPECT_EQ(c.className, c.folder == "Fine" ? "Class" : "Kestrel");
    }
}

class ScanCarValuesTest : public ::testing::Test {
protected:
    // Each call writes the same path again and starts from a new CarEntry, so no value carries
    // over from an earlier read.
    CarEntry read(const std::vector<fixtures::TableSpec>& tables) {
        fixtures::writeFile(dir / "EditCar.car", fixtures::buildGameTable(tables));
        CarEntry car;
        ScanCAR(files, dir / "EditCar.car", car);
        return car;
    }
    fixtures::TempDir dir;
    FileSystem files;
};

// The values come from the second row; the first cell of each column is there to be ignored. A
// text cell gives 5 for "abcde", the same as its length, and 70000 keeps its low 16 bits: 70000 -
// 65536 = 4464.
TEST_F(ScanCarValuesTest, RaceClassIsTheLowWordOfAnyCellType) {
    fixtures::ColumnSpec raceClass{"RaceClass", {CellSpec::integer(0), CellSpec::text("abcde")}};
    EXPECT_EQ(read({{"Edit_CarsDB", {raceClass}}}).raceClass, 5);
    EXPECT_EQ(read({{"Edit_CarsDB", {integerColumn("RaceClass", {1, 70000})}}}).raceClass,
              70000 & 0xFFFF);
}

TEST_F(ScanCarValuesTest, ReadingStopsAtTheRaceClassOfRowTwo) {
    // The class name table comes after the cars table: the model is the whole name and the
    // class name is never read.
    const CarEntry late = read({
        {"Edit_CarsDB",
         {textColumn("CarName", {"x", "Falcon GT Sport"}), integerColumn("RaceClass", {0, 12})}},
        {"Edit_3DCarsDB", {textColumn("ClassName", {"x", "Falcon GT"})}},
    });
    EXPECT_EQ(late.className, "");
    EXPECT_EQ(late.model, "Falcon GT Sport");
    EXPECT_EQ(late.raceClass, 12);

    // Without the tables the fields stay empty; a name that is not a text cell is empty.
    const CarEntry absent = read({{"Other", {integerColumn("RaceClass", {1, 2})}},
                                  {"Edit_CarsDB", {integerColumn("CarName", {1, 2})}}});
    EXPECT_EQ(absent.carName, "");
    // The RaceClass column in the table "Other" does not count, because a column is matched
    // together with its table's name.
    EXPECT_EQ(absent.raceClass, 0);

    // Letter case of table and column names matters; the last match before the stop wins.
    const CarEntry cased = read({
        {"edit_3dcarsdb", {textColumn("ClassName", {"x", "Wrong"})}},
        {"Edit_3DCarsDB", {textColumn("ClassName", {"x", "First"})}},
        {"Edit_3DCarsDB", {textColumn("ClassName", {"x", "Second"})}},
        {"Edit_CarsDB", {textColumn("CarName", {"x", "Second Car"})}},
    });
    // With no RaceClass column to stop at, reading goes on through the later tables, and "Second"
    // replaces "First". The model is worked out from that final class name: "Second Car" without
    // "Second" is "Car".
    EXPECT_EQ(cased.className, "Second");
    EXPECT_EQ(cased.model, "Car");
}

} // namespace
} // namespace zelk
