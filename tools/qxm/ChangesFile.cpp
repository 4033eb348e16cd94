#include "qxm/ChangesFile.h"

#include "settings/SettingsTarget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <unordered_map>

namespace zelk::qxm {
namespace {

std::string text(const QJsonValue& value, const QString& where) {
    const QString string = value.toString();
    if (!value.isString() ||
        std::any_of(string.begin(), string.end(), [](QChar c) { return c.unicode() > 0xFF; })) {
        throw WrongChanges(where + " must be a text of characters U+0000 to U+00FF");
    }
    const QByteArray latin1 = string.toLatin1();
    return {latin1.constData(), static_cast<std::size_t>(latin1.size())};
}

bool boolean(const QJsonValue& value, const QString& where) {
    if (!value.isBool()) {
        throw WrongChanges(where + " must be true or false");
    }
    return value.toBool();
}

int integer(const QJsonValue& value, const QString& where, int lowest, int highest) {
    const double number = value.toDouble();
    if (!value.isDouble() || number != static_cast<int>(number) || number < lowest ||
        number > highest) {
        throw WrongChanges(where + " must be a whole number from " + QString::number(lowest) +
                           " to " + QString::number(highest));
    }
    return static_cast<int>(number);
}

QJsonObject object(const QJsonValue& value, const QString& where) {
    if (!value.isObject()) {
        throw WrongChanges(where + " must be an object");
    }
    return value.toObject();
}

QJsonObject optionalObject(const QJsonObject& root, const QString& key) {
    return root.contains(key) ? object(root[key], key) : QJsonObject();
}

void applyOptions(const QJsonObject& options, Catalogue& catalogue) {
    CatalogueSettingsTarget target(catalogue);
    for (auto it = options.begin(); it != options.end(); ++it) {
        const QString key = it.key();
        const QString where = "options." + key;
        const QJsonValue value = it.value();
        if (key == "width") {
            target.setWindowWidth(integer(value, where, 0, 99999));
        } else if (key == "height") {
            target.setWindowHeight(integer(value, where, 0, 99999));
        } else if (key == "fullScreen") {
            target.setMaximised(boolean(value, where));
        } else if (key == "displayFormat") {
            target.setDisplayFormat(integer(value, where, 0, 5));
        } else if (key == "displayFormat2") {
            target.setDisplayFormat2(integer(value, where, 0, 1));
        } else if (key == "sortList") {
            target.setSortList(boolean(value, where));
        } else if (key == "sortList2") {
            target.setSortList2(boolean(value, where));
        } else if (key == "makeBackups") {
            target.setMakeBackups(boolean(value, where));
        } else if (key == "backupsToKeep") {
            target.setBackupsToKeep(integer(value, where, 0, kMostBackupsToKeep));
        } else if (key == "undoSaves") {
            target.setUndoSaves(integer(value, where, 1, kMostUndoSaves));
        } else {
            throw WrongChanges("unknown option \"" + key + "\"");
        }
    }
}

void applyPresets(const QJsonValue& value, Catalogue& catalogue) {
    if (!value.isArray()) {
        throw WrongChanges("presets must be a list");
    }
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject preset = object(entry, "each preset");
        for (const QString& key : preset.keys()) {
            if (key != "number" && key != "caption" && key != "members") {
                throw WrongChanges("unknown preset key \"" + key + "\"");
            }
        }
        SelectionPreset& target =
            catalogue.preset(integer(preset["number"], "presets.number", 1, kPresetCount));
        const QString where = "preset " + QString::number(preset["number"].toInt());
        if (preset.contains("caption")) {
            target.caption = text(preset["caption"], where + " caption");
            target.name = target.caption;
        }
        if (preset.contains("members")) {
            if (!preset["members"].isArray()) {
                throw WrongChanges(where + " members must be a list");
            }
            target.members.clear();
            for (const QJsonValue& member : preset["members"].toArray()) {
                target.members.push_back(text(member, where + " member"));
            }
        }
    }
}

// Ticks or unticks each entry named by its folder; every other entry keeps its tick, as each
// line of the window's lists stands for its own entry.
template <typename Entry>
void tickByFolder(std::vector<Entry>& entries, const QJsonObject& ticks, const QString& what,
                  std::string Entry::*folder, bool Entry::*flag) {
    std::unordered_map<std::string, Entry*> byFolder;
    for (Entry& entry : entries) {
        byFolder.emplace(entry.*folder, &entry);
    }
    // A folder is named as qxm scan shows it, each byte a character, or by its UTF-8 name, as
    // Linux shows it ("Citroën_DS" for the bytes C3 AB of the ë).
    const auto find = [&byFolder](const QString& name) -> Entry* {
        const bool bytesAsCharacters =
            std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0xFF; });
        for (const QByteArray& bytes :
             {bytesAsCharacters ? name.toLatin1() : QByteArray(), name.toUtf8()}) {
            if (const auto found = byFolder.find(bytes.toStdString()); found != byFolder.end()) {
                return found->second;
            }
        }
        return nullptr;
    };
    for (auto it = ticks.begin(); it != ticks.end(); ++it) {
        Entry* const found = find(it.key());
        if (found == nullptr) {
            throw WrongChanges("no " + what + " \"" + it.key() + "\" was found");
        }
        found->*flag = boolean(it.value(), what + " \"" + it.key() + "\"");
    }
}

} // namespace

void applyChanges(const QByteArray& changes, Catalogue& catalogue) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(changes, &error);
    if (error.error != QJsonParseError::NoError) {
        throw WrongChanges("the changes are not JSON: " + error.errorString());
    }
    if (!document.isObject()) {
        throw WrongChanges("the changes must be one JSON object");
    }
    const QJsonObject root = document.object();
    for (const QString& key : root.keys()) {
        if (key != "options" && key != "presets" && key != "sceneries" && key != "cars" &&
            key != "profiles") {
            throw WrongChanges("unknown key \"" + key + "\"");
        }
    }
    applyOptions(optionalObject(root, "options"), catalogue);
    if (root.contains("presets")) {
        applyPresets(root["presets"], catalogue);
    }
    tickByFolder(catalogue.sceneries, optionalObject(root, "sceneries"), "scenery",
                 &SceneryEntry::folderName, &SceneryEntry::ticked);
    tickByFolder(catalogue.cars, optionalObject(root, "cars"), "car", &CarEntry::folder,
                 &CarEntry::enabled);
    tickByFolder(catalogue.profiles, optionalObject(root, "profiles"), "profile",
                 &ProfileEntry::folder, &ProfileEntry::ticked);
}

} // namespace zelk::qxm
