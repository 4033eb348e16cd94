/*
 * Gives the result of a start-up scan in two forms: JSON handed to a sink piece by piece, and a
 * text for people to read. Both only read the HeadlessStart and its catalogue. For the JSON, each
 * write function opens and closes one object or array, so inside an object its caller has to write
 * the key directly before the call. Nothing sorts the members afterwards: the order of the
 * statements is the order in the output. In the text, names from the catalogue go through column,
 * which cleans and pads them.
 */
#include "qxm/ScanReport.h"

#include "catalogue/ListTexts.h"
#include "qxm/JsonWriter.h"
#include "ui/DisplayText.h"

#include <QStringList>
#include <QTextStream>

namespace zelk::qxm {
namespace {

// Formats run from 0 to 5, and each car's listText array has one element for each, so the index in
// the array is the format number.
constexpr int kDisplayFormats = 6;

// Members are written in Qt's key order, so that the text is what QJsonDocument would give.

void writeCars(JsonWriter& json, const Catalogue& catalogue) {
    json.beginArray();
    std::string listText;
    for (const CarEntry& car : catalogue.cars) {
        json.beginObject();
        // Catalogue texts go out as raw bytes, each as the Latin-1 character of its number: the
        // byte 0xE9 is written as the UTF-8 pair C3 A9.
        json.text("carName", car.carName);
        json.text("className", car.className);
        json.flag("enabled", car.enabled);
        json.text("folder", car.folder);
        json.key("listText");
        json.beginArray();
        for (int format = 0; format < kDisplayFormats; ++format) {
            // appendCarListText adds to the string, so without this each format's text would also
            // hold those before it. One buffer serves all cars, to spare an allocation for each
            // text.
            listText.clear();
            appendCarListText(listText, car, format);
            json.bytes(listText);
        }
        json.endArray();
        json.text("location", placeText(car.location));
        json.text("model", car.model);
        json.integer("raceClass", car.raceClass);
        json.endObject();
    }
    json.endArray();
}

void writeOptions(JsonWriter& json, const Options& options) {
    json.beginObject();
    json.integer("backupsToKeep", options.backupsToKeep);
    json.integer("displayFormat", options.displayFormat);
    json.integer("displayFormat2", options.displayFormat2);
    json.flag("fullScreen", options.fullScreen);
    // The place follows the key and not the field: windowHeight is written as "height" and so
    // comes after "fullScreen", and windowWidth as "width" comes last.
    json.integer("height", options.windowHeight);
    json.flag("makeBackups", options.makeBackups);
    json.flag("sortList", options.sortList);
    json.flag("sortList2", options.sortList2);
    json.integer("undoSaves", options.undoSaves);
    json.integer("width", options.windowWidth);
    json.endObject();
}

void writePresets(JsonWriter& json, const Catalogue& catalogue) {
    json.beginArray();
    // Presets count from 1, and "number" carries that same count, so the first element of the
    // array has number 1.
    for (int p = 1; p <= kPresetCount; ++p) {
        json.beginObject();
        json.text("caption", catalogue.preset(p).caption);
        json.key("members");
        json.beginArray();
        for (const std::string& member : catalogue.preset(p).members) {
            json.bytes(member);
        }
        json.endArray();
        json.integer("number", p);
        json.endObject();
    }
    json.endArray();
}

void writeProfiles(JsonWriter& json, const Catalogue& catalogue) {
    json.beginArray();
    for (const ProfileEntry& profile : catalogue.profiles) {
        json.beginObject();
        json.text("folder", profile.folder);
        json.flag("ticked", profile.ticked);
        json.endObject();
    }
    json.endArray();
}

void writeTrack(JsonWriter& json, const TrackEntry& track) {
    json.beginObject();
    json.integer("checkpoint", track.checkpoint);
    json.integer("column6Value", track.column6Value);
    json.integer("column7Value", track.column7Value);
    json.integer("column8Value", track.column8Value);
    // The one member here that need not be whole. A length of 5.0 is written as 5 and 4.25 as
    // 4.25; a value that is not finite becomes null.
    json.real("lengthKm", track.lengthKm);
    json.text("name", track.name);
    json.integer("offRoad", track.offRoad);
    json.integer("pavement", track.pavement);
    json.text("picturePath", track.picturePath);
    json.integer("stage", track.stage);
    json.integer("terrain", track.terrain);
    json.endObject();
}

void writeSceneries(JsonWriter& json, const Catalogue& catalogue) {
    json.beginArray();
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        json.beginObject();
        json.text("author", scenery.author);
        json.text("bgPicturePath", scenery.bgPicturePath);
        json.integer("column4Value", scenery.column4Value);
        json.text("converter", scenery.converter);
        json.text("engineName", scenery.engineName);
        json.text("flPicturePath", scenery.flPicturePath);
        json.text("folderName", scenery.folderName);
        json.text("ldPicturePath", scenery.ldPicturePath);
        json.text("olPicturePath", scenery.olPicturePath);
        json.text("releaseNotes", scenery.releaseNotes);
        json.flag("ticked", scenery.ticked);
        json.text("title", scenery.title);
        // Stands before "tracks" because keys sort by code unit: after the shared "track", the
        // capital C (0x43) comes before the small s (0x73).
        json.integer("trackCount", scenery.trackCount());
        json.key("tracks");
        json.beginArray();
        for (const TrackEntry& track : scenery.tracks) {
            writeTrack(json, track);
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

// A column of the table: the text as the window shows it, padded to width characters on the
// screen (a character outside the basic plane is one, not two UTF-16 units).
QString column(const std::string& bytes, int width) {
    // Cleans the text and pads it, but never cuts it: a text longer than width pushes the rest of
    // its row to the right. Width 0 asks for the cleaning alone.
    QString text = ui::toDisplay(bytes);
    for (QChar& c : text) { // a control character would move the terminal's cursor
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = QChar(QChar::ReplacementCharacter);
        }
    }
    // Counts code points. One character outside the basic plane has a QString size of 2 but counts
    // as 1 here, so with width 5 it gets four spaces and not three.
    const auto shown = static_cast<int>(text.toUcs4().size());
    return text + QString(std::max(width - shown, 0), ' ');
}

} // namespace

void writeScanReportJson(const HeadlessStart& start, const JsonWriter::Sink& sink) {
    const Catalogue& catalogue = start.catalogue;
    JsonWriter json(sink);
    // The keys below must stay sorted, and a new one has to go in at its place: "presets" before
    // "profiles", "sceneries" before "selectedCarCount".
    json.beginObject();
    json.key("cars");
    writeCars(json, catalogue);
    json.text("gameRoot", catalogue.gameRoot);
    json.key("messages");
    // The messages are already Qt JSON, so they go through value, which writes their strings as
    // UTF-8 and not byte by byte as Latin-1.
    json.value(start.dialogs.messages);
    json.key("options");
    writeOptions(json, catalogue.options);
    json.key("presets");
    writePresets(json, catalogue);
    json.key("profiles");
    writeProfiles(json, catalogue);
    json.key("sceneries");
    writeSceneries(json, catalogue);
    json.integer("selectedCarCount", catalogue.selectedCarCount());
    json.flag("trackManagerEnabled", start.sceneries == SceneryScanOutcome::Listed);
    json.endObject();
    // The writer hands over text by itself only once 64 KiB have gathered. Without this call the
    // end of the report, or the whole of a small one, would never reach the sink.
    json.finish();
}

QString formatReport(const HeadlessStart& start) {
    const Catalogue& catalogue = start.catalogue;
    QString report;
    QTextStream out(&report);
    const auto yes = [](bool value) { return value ? "yes" : "no"; };
    out << "Game folder: " << column(catalogue.gameRoot, 0) << "\n\n";

    out << "Cars (" << catalogue.selectedCarCount() << " of " << catalogue.carCount()
        << " selected)\n";
    // Negative widths align left, positive ones right. They have to match those of the rows below,
    // including the 24 given to column for the folder.
    out << QString("  %1 %2 %3 %4  %5\n")
               .arg("On", -3)
               .arg("Where", -5)
               .arg("RC", 5)
               .arg("Folder", -24)
               .arg("Class Model");
    for (const CarEntry& car : catalogue.cars) {
        // The folder and the list text are streamed and not passed to arg, which pads by UTF-16
        // units and would take a "%1" inside a name for a placeholder. The list text uses format
        // 0, whatever format the options name.
        out << QString("  %1 %2 %3 ")
                   .arg(car.enabled ? "x" : "", -3)
                   .arg(placeText(car.location), -5)
                   .arg(car.raceClass, 5)
            << column(car.folder, 24) << "  " << column(CarListText(car, 0), 0) << '\n';
    }

    out << "\nSceneries (track manager "
        << (start.sceneries == SceneryScanOutcome::Listed ? "on" : "off") << ")\n";
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        out << QString("  %1 ").arg(scenery.ticked ? "x" : "", -3) << column(scenery.folderName, 20)
            << ' ' << column(scenery.title, 28) << ' ' << scenery.trackCount()
            << (scenery.trackCount() == 1 ? " track\n" : " tracks\n");
    }

    out << "\nProfiles\n";
    for (const ProfileEntry& profile : catalogue.profiles) {
        out << "  " << (profile.ticked ? "x  " : "   ") << column(profile.folder, 0) << '\n';
    }

    const Options& options = catalogue.options;
    // The pairs with a slash give the first list's setting and then the second's. The number kept
    // is shown only above zero: 3 gives "backups yes, 3 kept", 0 just "backups yes".
    out << "\nOptions: " << options.windowWidth << " x " << options.windowHeight << ", maximised "
        << yes(options.fullScreen) << ", display formats " << options.displayFormat << "/"
        << options.displayFormat2 << ", sorted " << yes(options.sortList) << "/"
        << yes(options.sortList2) << ", backups " << yes(options.makeBackups)
        << (options.backupsToKeep > 0 ? ", " + QString::number(options.backupsToKeep) + " kept"
                                      : QString())
        << '\n';
    out << "Presets\n";
    for (int p = 1; p <= kPresetCount; ++p) {
        const SelectionPreset& preset = catalogue.preset(p);
        QStringList members;
        for (const std::string& member : preset.members) {
            members << column(member, 0);
        }
        // A preset without members shows "-", so that its line does not end in a bare colon.
        out << "  " << p << ". " << column(preset.caption, 0) << ": "
            << (members.isEmpty() ? QString("-") : members.join(", ")) << '\n';
    }

    const QJsonArray& messages = start.dialogs.messages;
    out << "\nMessages (" << messages.size() << ")\n";
    for (const QJsonValue& value : messages) {
        QString message = value["text"].toString();
        // Both orders of the line-break pair become one newline first, then each newline gets six
        // spaces after it, so that the further lines of a message stand indented under its first.
        // formatSaveReport instead folds a message into one line.
        message.replace("\r\n", "\n").replace("\n\r", "\n");
        out << "  [" << value["caption"].toString() << "] " << message.replace("\n", "\n      ")
            << '\n';
    }
    return report;
}

} // namespace zelk::qxm
