#include "qxm/ScanReport.h"

#include "catalogue/ListTexts.h"
#include "qxm/Headless.h"

#include <QJsonArray>
#include <QStringList>
#include <QTextStream>

namespace zelk::qxm {
namespace {

constexpr int kDisplayFormats = 6;

QJsonArray cars(const Catalogue& catalogue) {
    QJsonArray list;
    for (const CarEntry& car : catalogue.cars) {
        QJsonArray texts;
        for (int format = 0; format < kDisplayFormats; ++format) {
            texts.append(bytes(CarListText(car, format)));
        }
        list.append(QJsonObject{{"folder", bytes(car.folder)},
                                {"location", placeText(car.location)},
                                {"enabled", car.enabled},
                                {"className", bytes(car.className)},
                                {"carName", bytes(car.carName)},
                                {"model", bytes(car.model)},
                                {"raceClass", car.raceClass},
                                {"listText", texts}});
    }
    return list;
}

QJsonObject options(const Options& options) {
    return {{"width", options.windowWidth},
            {"height", options.windowHeight},
            {"fullScreen", options.fullScreen},
            {"displayFormat", options.displayFormat},
            {"displayFormat2", options.displayFormat2},
            {"sortList", options.sortList},
            {"sortList2", options.sortList2},
            {"makeBackups", options.makeBackups}};
}

QJsonArray presets(const Catalogue& catalogue) {
    QJsonArray list;
    for (int p = 1; p <= kPresetCount; ++p) {
        QJsonArray members;
        for (const std::string& member : catalogue.preset(p).members) {
            members.append(bytes(member));
        }
        list.append(QJsonObject{
            {"number", p}, {"caption", bytes(catalogue.preset(p).caption)}, {"members", members}});
    }
    return list;
}

QJsonArray profiles(const Catalogue& catalogue) {
    QJsonArray list;
    for (const ProfileEntry& profile : catalogue.profiles) {
        list.append(QJsonObject{{"folder", bytes(profile.folder)}, {"ticked", profile.ticked}});
    }
    return list;
}

QJsonObject track(const TrackEntry& track) {
    return {{"name", bytes(track.name)},
            {"stage", track.stage},
            {"column6Value", track.column6Value},
            {"column7Value", track.column7Value},
            {"column8Value", track.column8Value},
            {"lengthKm", track.lengthKm},
            {"checkpoint", track.checkpoint},
            {"picturePath", bytes(track.picturePath)},
            {"pavement", track.pavement},
            {"terrain", track.terrain},
            {"offRoad", track.offRoad}};
}

QJsonArray sceneries(const Catalogue& catalogue) {
    QJsonArray list;
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        QJsonArray tracks;
        for (const TrackEntry& entry : scenery.tracks) {
            tracks.append(track(entry));
        }
        list.append(QJsonObject{{"folderName", bytes(scenery.folderName)},
                                {"engineName", bytes(scenery.engineName)},
                                {"title", bytes(scenery.title)},
                                {"ticked", scenery.ticked},
                                {"column4Value", scenery.column4Value},
                                {"trackCount", scenery.trackCount()},
                                {"author", bytes(scenery.author)},
                                {"converter", bytes(scenery.converter)},
                                {"releaseNotes", bytes(scenery.releaseNotes)},
                                {"bgPicturePath", bytes(scenery.bgPicturePath)},
                                {"olPicturePath", bytes(scenery.olPicturePath)},
                                {"flPicturePath", bytes(scenery.flPicturePath)},
                                {"ldPicturePath", bytes(scenery.ldPicturePath)},
                                {"tracks", tracks}});
    }
    return list;
}

} // namespace

QJsonObject scanReport(const std::string& gameRoot) {
    const HeadlessStart start(gameRoot);
    const Catalogue& catalogue = start.catalogue;
    return {{"gameRoot", bytes(gameRoot)},
            {"messages", start.dialogs.messages},
            {"cars", cars(catalogue)},
            {"selectedCarCount", catalogue.selectedCarCount()},
            {"options", options(catalogue.options)},
            {"presets", presets(catalogue)},
            {"profiles", profiles(catalogue)},
            {"sceneries", sceneries(catalogue)},
            {"trackManagerEnabled", start.sceneries == SceneryScanOutcome::Listed}};
}

QString formatReport(const QJsonObject& report) {
    QString text;
    QTextStream out(&text);
    const auto yes = [](const QJsonValue& value) { return value.toBool() ? "yes" : "no"; };
    out << "Game folder: " << report["gameRoot"].toString() << "\n\n";

    const QJsonArray cars = report["cars"].toArray();
    out << "Cars (" << report["selectedCarCount"].toInt() << " of " << cars.size()
        << " selected)\n";
    out << QString("  %1 %2 %3 %4  %5\n")
               .arg("On", -3)
               .arg("Where", -5)
               .arg("RC", 5)
               .arg("Folder", -24)
               .arg("Class Model");
    for (const QJsonValue& value : cars) {
        const QJsonObject car = value.toObject();
        out << QString("  %1 %2 %3 %4  %5\n")
                   .arg(car["enabled"].toBool() ? "x" : "", -3)
                   .arg(car["location"].toString(), -5)
                   .arg(car["raceClass"].toInt(), 5)
                   .arg(car["folder"].toString(), -24)
                   .arg(car["listText"].toArray().at(0).toString());
    }

    const QJsonArray sceneries = report["sceneries"].toArray();
    out << "\nSceneries (track manager " << (report["trackManagerEnabled"].toBool() ? "on" : "off")
        << ")\n";
    for (const QJsonValue& value : sceneries) {
        const QJsonObject scenery = value.toObject();
        out << QString("  %1 %2 %3 %4 tracks\n")
                   .arg(scenery["ticked"].toBool() ? "x" : "", -3)
                   .arg(scenery["folderName"].toString(), -20)
                   .arg(scenery["title"].toString(), -28)
                   .arg(scenery["trackCount"].toInt());
    }

    out << "\nProfiles\n";
    for (const QJsonValue& value : report["profiles"].toArray()) {
        out << "  " << (value["ticked"].toBool() ? "x  " : "   ") << value["folder"].toString()
            << '\n';
    }

    const QJsonObject options = report["options"].toObject();
    out << "\nOptions: " << options["width"].toInt() << " x " << options["height"].toInt()
        << ", maximised " << yes(options["fullScreen"]) << ", display formats "
        << options["displayFormat"].toInt() << "/" << options["displayFormat2"].toInt()
        << ", sorted " << yes(options["sortList"]) << "/" << yes(options["sortList2"])
        << ", backups " << yes(options["makeBackups"]) << '\n';
    out << "Presets\n";
    for (const QJsonValue& value : report["presets"].toArray()) {
        QStringList members;
        for (const QJsonValue& member : value["members"].toArray()) {
            members << member.toString();
        }
        out << "  " << value["number"].toInt() << ". " << value["caption"].toString() << ": "
            << (members.isEmpty() ? QString("-") : members.join(", ")) << '\n';
    }

    const QJsonArray messages = report["messages"].toArray();
    out << "\nMessages (" << messages.size() << ")\n";
    for (const QJsonValue& value : messages) {
        QString message = value["text"].toString();
        message.replace("\r\n", "\n").replace("\n\r", "\n");
        out << "  [" << value["caption"].toString() << "] " << message.replace("\n", "\n      ")
            << '\n';
    }
    return text;
}

} // namespace zelk::qxm
