// Writes the seed inputs of every fuzz target, made by the project's own fixture builders:
// zelk_fuzz_seeds FOLDER gives FOLDER/<target>/<seed>.
#include "settings/SettingsWriter.h"
#include "support/ArchiveBuilder.h"
#include "support/GameFolderBuilder.h"
#include "support/TempDir.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zelk;
using namespace zelk::fixtures;

// The values sit at edges: an empty text, one of 300 characters, whose length does not fit in one
// byte, and 65536, whose low 16 bits are all zero. The second table has no columns at all.
std::string mixedTable() {
    ColumnSpec names = textColumn("Names", {"", "Falcon", std::string(300, 'x')});
    names.kindN = false;
    names.nameList = {"first", "second"};
    return buildGameTable({{"Mixed",
                            {integerColumn("Ids", {1, 2, 65536}),
                             names,
                             {"Other", {CellSpec::floating(2.5), CellSpec::other(7, 0xFFFFFFFF)}}}},
                           {"Empty", {}}});
}

// The text comes from the project's own settings writer, so this seed follows its format. The
// options are filled by position: reordering the fields of Options changes what the seed says.
std::string settingsText() {
    Catalogue catalogue;
    catalogue.options = {1900, 1150, true, 5, 1, true, false, true};
    catalogue.profiles = {{"Player", true}, {"Other", false}};
    catalogue.preset(1).name = "Rally";
    catalogue.preset(1).members = {"Falcon", "Kestrel"};
    catalogue.cars = {{"Falcon", CarPlace::Installed, true}};
    return formatSettingsFile(catalogue);
}

// A car one folder deep and a scenery, in the given format.
std::string archiveOf(ArchiveFormat format) {
    // The folder must outlive the read: the returned bytes are complete before it is destroyed.
    const TempDir folder(Disk::Local);
    const std::string path = folder / "pack";
    writeArchive(path, format,
                 {{"mods/Falcon/EditCar.car", "car"},
                  {"mods/Falcon/skins/", "", ItemKind::Folder},
                  {"Alps/EditTrack.sci", "track"},
                  {"readme.txt", "read me"}});
    return readFile(path);
}

// Each key becomes the folder of one target. Car files also seed the two table targets, since they
// are read as game tables too. In the second car seed, taking "a b a" as the class and "a c a b d"
// as the car name, the model rule drops a and b and leaves "c d".
std::map<std::string, std::vector<std::string>> seeds() {
    const std::string car = carFile({"Falcon GT", "Falcon GT Sport 2003", 300});
    const std::string table = mixedTable();
    ScenerySpec hills{"hills", "Hills", {{"Climb"}, {"Descent"}}};
    hills.author = "Author";
    hills.releaseNotes = "Notes\r\nmore";
    return {
        {"gametable_walk", {car, table}},
        {"gametable_copy", {car, table}},
        {"car_file", {car, carFile({"a b a", "a c a b d", 1})}},
        {"track_info", {trackInfoFile(hills), trackInfoFile(ScenerySpec{"e", "Empty"})}},
        {"settings", {settingsText(), "[Options]\nWidth=0640\nHeight=0480\n"}},
        {"runtime_script", {runtimeScript()}},
        {"frontend_database", {frontEndDatabase({}), frontEndDatabase({hills})}},
        {"archive_contents",
         {archiveOf(ArchiveFormat::Zip), archiveOf(ArchiveFormat::SevenZip),
          archiveOf(ArchiveFormat::TarGz), archiveOf(ArchiveFormat::Ustar)}},
        {"profile_update",
         {"\x00" + careerFile(1, 2), "\x01" + profileFile(129, 122), "\x00" + careerFile(0, 0)}},
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelk_fuzz_seeds FOLDER\n");
        return 2;
    }
    // The loop keeps the returned map alive until it ends, so the references into it stay valid.
    for (const auto& [target, inputs] : seeds()) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            // Seeds are numbered from 1 in list order, so the four archives become
            // archive_contents/seed1 to seed4; reordering a list changes which input a name holds.
            writeFile(std::string(argv[1]) + "/" + target + "/seed" + std::to_string(i + 1),
                      inputs[i]);
        }
    }
    return 0;
}
