/*
 * Builds the files of a small but complete-looking game folder: cars, sceneries, the front-end
 * database with its script, and player profiles. The functions that end in File, with
 * frontEndDatabase and runtimeScript, give the bytes of a file; the write functions put them at
 * the paths the game uses. Tables are described as columns of cells and turned into bytes by
 * buildGameTable. The counts of the game's own sceneries, tracks and cars are shared, so that
 * add-ons continue the numbering and the front end, career and profile agree with each other.
 */
#include "support/GameFolderBuilder.h"

#include "support/TempDir.h"

namespace zelk::fixtures {
namespace {

// Ids count from 0, so the game's sceneries are 0 to 8 and its tracks 0 to 119; the first
// registered add-on gets scenery 9 and track 120.
constexpr int kGameSceneries = 9;
constexpr int kGameTracks = 120;
// Rows for cars in a career before add-ons are counted; writeProfile puts the same number into the
// total of the profile.
constexpr int kCareerCars = 128;
// Has to stay at 1008 or more, or the welcome text in frontEndDatabase loses its row.
constexpr int kTexteRows = 1010;

ColumnSpec column(std::string name, std::vector<CellSpec> cells) {
    ColumnSpec built;
    built.name = std::move(name);
    built.cells = std::move(cells);
    return built;
}

std::vector<CellSpec> repeat(const CellSpec& cell, int count) {
    return std::vector<CellSpec>(static_cast<std::size_t>(count), cell);
}

// The place changes with each id and the number after every eight: 0 is "Monza 1", 7 "Brno 1", 8
// "Monza 2" and 119 "Brno 15". No two ids share a name.
std::string gameTrackName(int id) {
    static const char* const kPlaces[] = {"Monza",  "Kyalami", "Spa",    "Imola",
                                          "Suzuka", "Estoril", "Zolder", "Brno"};
    return std::string(kPlaces[id % 8]) + " " + std::to_string(id / 8 + 1);
}

} // namespace

// The values of the spec sit in the second row of their columns; the rows around them are fixed
// filler, so a reader that takes the wrong row gets "class", "name" or 0 instead.
std::string carFile(const CarSpec& car) {
    ColumnSpec classNames = textColumn("ClassName", {"class", car.className, "spare"});
    ColumnSpec engine = integerColumn("EngineSound", {3, 4});
    // This column differs from the plain integer ones: it has kindN off and a list of names, the
    // middle one empty.
    engine.kindN = false;
    engine.nameList = {"Sound", "", "Mix"};
    return buildGameTable({
        {"Edit_3DCarsDB", {integerColumn("ModelId", {1, 2}), classNames, engine}},
        {"Edit_CarsDB",
         {textColumn("CarName", {"name", car.carName}),
          column("Mass", {CellSpec::floating(1200), CellSpec::floating(1180.5f)}),
          integerColumn("RaceClass", {0, car.raceClass})}},
        {"Edit_Setup", {integerColumn("Gears", {5, 6})}},
    });
}

void writeCar(const std::string& gameRoot, const std::string& folder, const CarSpec& car,
              bool parked) {
    const std::string base = gameRoot + (parked ? "/QX-EditCars/bak/" : "/QX-EditCars/");
    writeFile(base + folder + "/EditCar.car", carFile(car));
}

void writeScenery(const std::string& gameRoot, const std::string& folder,
                  const ScenerySpec& scenery) {
    writeFile(gameRoot + "/QX-EditTracks/" + folder + "/EditTrack.sci", trackInfoFile(scenery));
}

std::string frontEndDatabase(const std::vector<ScenerySpec>& registered) {
    // Cells are gathered by column, as the table format wants them, while the two helpers below
    // add them by row. The sizes 9 and 23 have to match the cells of one row.
    std::vector<std::vector<CellSpec>> scenery(9);
    std::vector<std::vector<CellSpec>> tracks(23);
    // Adds one cell to each of the nine columns, which keeps them equally long. The texts for the
    // pictures come from the id: scenery 9 gets "_s9bg", "_s9ol", "_s9fl" and "_s9ld".
    auto addSceneryRow = [&](int id, const std::string& engine, const std::string& title,
                             int lastTrack) {
        const std::string prefix = "_s" + std::to_string(id);
        scenery[0].push_back(CellSpec::integer(static_cast<std::uint32_t>(id)));
        scenery[1].push_back(CellSpec::text(engine));
        scenery[2].push_back(CellSpec::text(prefix + "bg"));
        scenery[3].push_back(CellSpec::integer(1));
        scenery[4].push_back(CellSpec::text(title));
        scenery[5].push_back(CellSpec::text(prefix + "ol"));
        scenery[6].push_back(CellSpec::text(prefix + "fl"));
        scenery[7].push_back(CellSpec::integer(static_cast<std::uint32_t>(lastTrack)));
        scenery[8].push_back(CellSpec::text(prefix + "ld"));
    };
    auto addTrackRow = [&](int id, int sceneryId, int position, const std::string& name,
                           double length) {
        // Has to hold exactly 23 cells: one more would be written past the end of tracks, one
        // fewer would leave a column short. The ninth cell is the id before this one, which wraps
        // to 4294967295 for track 0. The length goes in twice, as a fraction and cut to a whole
        // number: 5.5 and 5.
        const std::vector<CellSpec> row = {CellSpec::integer(static_cast<std::uint32_t>(id)),
                                           CellSpec::integer(static_cast<std::uint32_t>(sceneryId)),
                                           CellSpec::integer(static_cast<std::uint32_t>(position)),
                                           CellSpec::text(name),
                                           CellSpec::integer(0),
                                           CellSpec::integer(1),
                                           CellSpec::integer(2),
                                           CellSpec::integer(3),
                                           CellSpec::integer(static_cast<std::uint32_t>(id - 1)),
                                           CellSpec::floating(length),
                                           CellSpec::integer(static_cast<std::uint32_t>(length)),
                                           CellSpec::integer(0),
                                           CellSpec::text("_tk" + std::to_string(id)),
                                           CellSpec::integer(1),
                                           CellSpec::integer(2),
                                           CellSpec::integer(0),
                                           CellSpec::integer(0),
                                           CellSpec::text("--:--.--"),
                                           CellSpec::text("---"),
                                           CellSpec::text("---"),
                                           CellSpec::text("--"),
                                           CellSpec::text(""),
                                           CellSpec::integer(0)};
        for (std::size_t c = 0; c < row.size(); ++c) {
            tracks[c].push_back(row[c]);
        }
    };
    for (int id = 0; id < kGameTracks; ++id) {
        // Fourteen tracks to a scenery: 0 to 13 belong to scenery 0, and 112 to 119 fill scenery 8
        // with the eight that remain. Lengths go round from 2.5 to 8.5 km.
        addTrackRow(id, id / 14, id % 14, gameTrackName(id), 2.5 + id % 7);
    }
    for (int id = 0; id < kGameSceneries; ++id) {
        addSceneryRow(id, "GAME" + std::to_string(id), "Game scenery " + std::to_string(id),
                      (id + 1) * 13);
    }
    // Runs on across all registered sceneries, so that track ids have no gaps or repeats, while
    // the position starts again at 0 in each scenery.
    int nextTrack = kGameTracks;
    for (std::size_t k = 0; k < registered.size(); ++k) {
        const int sceneryId = kGameSceneries + static_cast<int>(k);
        for (std::size_t t = 0; t < registered[k].tracks.size(); ++t) {
            const TrackSpec& track = registered[k].tracks[t];
            addTrackRow(nextTrack++, sceneryId, static_cast<int>(t), track.name, track.lengthKm);
        }
        // Comes after the scenery's tracks, because its last track is nextTrack - 1. One add-on
        // with a single track gives scenery 9 with last track 120; a first add-on without tracks
        // would give 119, the last one of the game.
        addSceneryRow(sceneryId, registered[k].engineName, registered[k].title, nextTrack - 1);
    }

    // One name for each of the nine columns, in the order addSceneryRow fills them.
    static const char* const kSceneryColumns[] = {"SceneryId", "EngineName", "Background",
                                                  "Weather",   "Title",      "Overlay",
                                                  "Flag",      "LastTrack",  "Loading"};
    TableSpec sceneryTable{"SceneryDB"};
    for (std::size_t c = 0; c < scenery.size(); ++c) {
        sceneryTable.columns.push_back(column(kSceneryColumns[c], scenery[c]));
    }
    TableSpec trackTable{"TracksDB"};
    for (std::size_t c = 0; c < tracks.size(); ++c) {
        trackTable.columns.push_back(column("Col" + std::to_string(c + 1), tracks[c]));
    }
    std::vector<std::string> english, german;
    for (int row = 1; row <= kTexteRows; ++row) {
        // Row 1008 is the one text that differs between the languages; the others read "Text 1",
        // "Text 2" and so on in both.
        english.push_back(row == 1008 ? "Welcome to ZELK." : "Text " + std::to_string(row));
        german.push_back(row == 1008 ? "Willkommen bei ZELK." : "Text " + std::to_string(row));
    }
    std::vector<std::uint32_t> ids;
    for (int row = 1; row <= kTexteRows; ++row) {
        // Ids start at 1, so the id of a text equals its row counted from 1.
        ids.push_back(static_cast<std::uint32_t>(row));
    }
    TableSpec texte{
        "Texte",
        {integerColumn("Id", ids), textColumn("English", english), textColumn("Deutsch", german)}};
    ColumnSpec options = integerColumn("Resolution", {800, 1024});
    options.kindN = false;
    options.nameList = {"Low", "High"};
    return buildGameTable({{"Version", {textColumn("Build", {"1.2"})}},
                           sceneryTable,
                           trackTable,
                           texte,
                           {"Options", {options}}});
}

// Each line, the last one too, ends in CR LF. The four backslashes in the source become two in the
// file, so the script itself holds doubled ones. The bitmap numbers go from _p1 to _p3, which
// leaves a gap at _p2.
std::string runtimeScript() {
    const char* const lines[] = {"// ZELK front-end runtime",
                                 "  Folder _Cs",
                                 "  {",
                                 "  }",
                                 "",
                                 "  Bitmap _p1",
                                 "  {",
                                 "    Pfad( \".\\\\gfx\\\\p1.bmp\" );",
                                 "  }",
                                 "",
                                 "  Bitmap _p3",
                                 "  {",
                                 "    Pfad( \".\\\\gfx\\\\p3.bmp\" );",
                                 "  }",
                                 "",
                                 "  Folder _Cg",
                                 "  {",
                                 "  }",
                                 "",
                                 "  Bitmap _menu",
                                 "  {",
                                 "    Pfad( \".\\\\gfx\\\\menu.bmp\" );",
                                 "  }"};
    std::string script;
    for (const char* line : lines) {
        script += line;
        script += "\r\n";
    }
    return script;
}

// With an empty list the database holds just the game's own sceneries and tracks.
void writeFrontEnd(const std::string& gameRoot, const std::vector<ScenerySpec>& registered) {
    writeFile(gameRoot + "/FrontEnd/QX.ds", frontEndDatabase(registered));
    writeFile(gameRoot + "/FrontEnd/runtime.fxp", runtimeScript());
}

// One row for each car and track, the game's first and the add-ons after them: two add-on cars
// give 130 rows in CarsDB. The rows are all alike, so the number of rows is what tells careers
// apart.
std::string careerFile(int addOnCars, int addOnTracks) {
    std::vector<ColumnSpec> cars = {
        column("Owned", repeat(CellSpec::integer(1), kCareerCars + addOnCars)),
        column("Wins", repeat(CellSpec::integer(0), kCareerCars + addOnCars)),
        column("Races", repeat(CellSpec::integer(0), kCareerCars + addOnCars)),
        column("Distance", repeat(CellSpec::floating(0), kCareerCars + addOnCars))};
    std::vector<ColumnSpec> tracks = {
        column("Open", repeat(CellSpec::integer(1), kGameTracks + addOnTracks)),
        column("Best", repeat(CellSpec::integer(0), kGameTracks + addOnTracks)),
        column("Laps", repeat(CellSpec::integer(0), kGameTracks + addOnTracks))};
    return buildGameTable(
        {{"Career", {textColumn("Driver", {"Player"})}}, {"CarsDB", cars}, {"TracksDB", tracks}});
}

// The totals stand in the second and third rows of the last column: 130 cars and 121 tracks give
// 0, 130, 121.
std::string profileFile(int carTotal, int trackTotal) {
    return buildGameTable({{"PlayerProfile",
                            {textColumn("Key", {"a", "b", "c"}), integerColumn("Flags", {0, 0, 0}),
                             integerColumn("Level", {1, 1, 1}),
                             integerColumn("Totals", {0, static_cast<std::uint32_t>(carTotal),
                                                      static_cast<std::uint32_t>(trackTotal)})}}});
}

// Both files are made from the same add-on counts, so the rows of the career match the totals of
// the profile. A test that wants them to disagree has to write one of the files itself.
void writeProfile(const std::string& gameRoot, const std::string& folder, int addOnCars,
                  int addOnTracks) {
    const std::string base = gameRoot + "/QX-SavesSinglePM/" + folder;
    writeFile(base + "/Career.qxc", careerFile(addOnCars, addOnTracks));
    writeFile(base + "/Profile.qxp",
              profileFile(kCareerCars + addOnCars, kGameTracks + addOnTracks));
}

// One car in use, one parked, and one scenery that is both on disk and registered; the same spec
// serves both places, so they agree. Profiles and the settings file are left for the test to add.
void writeSmallGame(const std::string& gameRoot) {
    writeCar(gameRoot, "Aurora", {"Aurora", "Aurora S", 1});
    writeCar(gameRoot, "Vento", {"Vento", "Vento R5", 3}, true);
    const ScenerySpec hills{"hills", "Hills", {{"Up"}}};
    writeScenery(gameRoot, "Hills", hills);
    writeFrontEnd(gameRoot, {hills});
}

} // namespace zelk::fixtures
