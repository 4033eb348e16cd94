/*
 * Turns one JSON object into edits of a Catalogue in memory and throws WrongChanges at the first
 * key, value or name it can't accept. applyChanges checks the top-level keys, then hands each
 * section to a helper: options go through a CatalogueSettingsTarget, presets straight into the
 * catalogue, ticks and removals through EntriesByFolder lookups. Small converters check the JSON
 * type of a value before it is used. The edits are made section by section and are not rolled
 * back, so after a throw the catalogue can hold part of the changes and must not be saved.
 */
#include "qxm/ChangesFile.h"

#include "settings/SettingsTarget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <unordered_map>

namespace zelk::qxm {
namespace {

// Converts to one byte per character, the reverse of bytes() in Headless: "ë" (U+00EB) becomes the
// single byte EB, not its UTF-8 form. A character above U+00FF has no such byte and is refused,
// since toLatin1 would not keep it.
std::string text(const QJsonValue& value, const QString& where) {
    const QString string = value.toString();
    if (!value.isString() ||
        std::any_of(string.begin(), string.end(), [](QChar c) { return c.unicode() > 0xFF; })) {
        throw WrongChanges(where + " must be a text of characters U+0000 to U+00FF");
    }
    const QByteArray latin1 = string.toLatin1();
    // The size is passed along, so a U+0000 inside the text does not cut it short.
    return {latin1.constData(), static_cast<std::size_t>(latin1.size())};
}

// toBool gives false for anything that is not a boolean, so without the type check 1 or "true"
// would quietly untick or switch off.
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

// A missing section becomes an empty object, over which the callers' loops do nothing. A section
// that is present but null is still refused, because object() sees a value that is not an object.
QJsonObject optionalObject(const QJsonObject& root, const QString& key) {
    return root.contains(key) ? object(root[key], key) : QJsonObject();
}

void applyOptions(const QJsonObject& options, Catalogue& catalogue) {
    CatalogueSettingsTarget target(catalogue);
    // The setters run in the order in which QJsonObject keeps its keys, not in the order of the
    // file, so no option may depend on another having been set before it.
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
            // At least 1 here, while backupsToKeep also takes 0.
            target.setUndoSaves(integer(value, where, 1, kMostUndoSaves));
        } else {
            // A misspelt option stops the run instead of being passed over, so a new option needs
            // its own branch above.
            throw WrongChanges("unknown option \"" + key + "\"");
        }
    }
}

// Changes just the parts a preset names: without "caption" or "members" that part stays as it was.
// If two entries give the same number, the later one wins for the parts it names.
void applyPresets(const QJsonValue& value, Catalogue& catalogue) {
    if (!value.isArray()) {
        throw WrongChanges("presets must be a list");
    }
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject preset = object(entry, "each preset");
        // The keys are checked before this preset is touched, though presets earlier in the list
        // have been changed by then.
        for (const QString& key : preset.keys()) {
            if (key != "number" && key != "caption" && key != "members") {
                throw WrongChanges("unknown preset key \"" + key + "\"");
            }
        }
        // The number is required: a missing one reads as an undefined value, which integer()
        // refuses. The range check must come before the lookup, so that preset() is asked for
        // nothing outside 1 to kPresetCount.
        SelectionPreset& target =
            catalogue.preset(integer(preset["number"], "presets.number", 1, kPresetCount));
        const QString where = "preset " + QString::number(preset["number"].toInt());
        if (preset.contains("caption")) {
            target.caption = text(preset["caption"], where + " caption");
            // The name follows the caption, so the two stay equal after a change made here.
            target.name = target.caption;
        }
        if (preset.contains("members")) {
            if (!preset["members"].isArray()) {
                throw WrongChanges(where + " members must be a list");
            }
            // The list replaces the old members and is not added to them, so an empty list empties
            // the preset. The members are taken as texts and are not looked up among the cars or
            // sceneries.
            target.members.clear();
            for (const QJsonValue& member : preset["members"].toArray()) {
                target.members.push_back(text(member, where + " member"));
            }
        }
    }
}

// The entries by their folders, found as the changes name them.
template <typename Entry> class EntriesByFolder {
public:
    // Keeps pointers into the vector, so entries may be edited while this object lives, but the
    // vector must not grow, shrink or be reordered. The folder argument says which field of Entry
    // is the key.
    EntriesByFolder(std::vector<Entry>& entries, std::string Entry::*folder, QString what)
        : what_(std::move(what)) {
        for (Entry& entry : entries) {
            // emplace does not overwrite, so if two entries had the same folder, the first would
            // be the one found.
            byFolder_.emplace(entry.*folder, &entry);
        }
    }

    // A folder is named as qxm scan shows it, each byte a character, or by its UTF-8 name, as
    // Linux shows it ("Citroën_DS" for the bytes C3 AB of the ë).
    Entry& find(const QString& name) const {
        const bool bytesAsCharacters =
            std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0xFF; });
        // The byte reading is tried first, then UTF-8. For "ë" that means the byte EB, then C3 AB;
        // for "Ã«", as a scan shows those two bytes, the first try already gives C3 AB. If both
        // readings match a folder, the byte reading wins.
        for (const QByteArray& bytes :
             {bytesAsCharacters ? name.toLatin1() : QByteArray(), name.toUtf8()}) {
            if (const auto found = byFolder_.find(bytes.toStdString()); found != byFolder_.end()) {
                return *found->second;
            }
        }
        throw WrongChanges("no " + what_ + " \"" + name + "\" was found");
    }
    const QString& what() const { return what_; }

private:
    // The keys are the folders' raw bytes. The pointers are not owned; they point into the
    // catalogue.
    std::unordered_map<std::string, Entry*> byFolder_;
    QString what_;
};

// Ticks or unticks each entry named by its folder; every other entry keeps its tick, as each
// line of the window's lists stands for its own entry.
template <typename Entry>
void tickByFolder(const EntriesByFolder<Entry>& entries, const QJsonObject& ticks,
                  bool Entry::*flag) {
    for (auto it = ticks.begin(); it != ticks.end(); ++it) {
        // The right side of an assignment is evaluated first, so a value that is not a boolean is
        // reported before a folder that does not exist.
        entries.find(it.key()).*flag =
            boolean(it.value(), entries.what() + " \"" + it.key() + "\"");
    }
}

// Sets aside each entry the list names: the save moves its folder to the trash, and neither
// installs nor registers it.
template <typename Entry>
void setAsideByFolder(const EntriesByFolder<Entry>& entries, const QJsonObject& remove,
                      const QString& key, bool Entry::*tick) {
    if (!remove.contains(key)) {
        return;
    }
    if (!remove[key].isArray()) {
        throw WrongChanges("remove." + key + " must be a list");
    }
    for (const QJsonValue& folder : remove[key].toArray()) {
        // toString would turn a number or a null into an empty name, so the type is checked first
        // to give a message that fits.
        if (!folder.isString()) {
            throw WrongChanges("each of remove." + key + " must be a folder's name");
        }
        // Naming a folder twice does no harm, as both assignments just repeat. The caller picks
        // the flag to clear, because cars use enabled and sceneries use ticked.
        Entry& entry = entries.find(folder.toString());
        entry.toTrash = true;
        entry.*tick = false;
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
    // Checked before any section is applied, so an unknown top-level key leaves the catalogue
    // untouched.
    for (const QString& key : root.keys()) {
        if (key != "options" && key != "presets" && key != "sceneries" && key != "cars" &&
            key != "profiles" && key != "remove") {
            throw WrongChanges("unknown key \"" + key + "\"");
        }
    }
    applyOptions(optionalObject(root, "options"), catalogue);
    if (root.contains("presets")) {
        applyPresets(root["presets"], catalogue);
    }
    // These two lookups serve both the ticks and the removals below. That works because nothing in
    // between adds or removes entries.
    const EntriesByFolder sceneries(catalogue.sceneries, &SceneryEntry::folderName, "scenery");
    const EntriesByFolder cars(catalogue.cars, &CarEntry::folder, "car");
    tickByFolder(sceneries, optionalObject(root, "sceneries"), &SceneryEntry::ticked);
    tickByFolder(cars, optionalObject(root, "cars"), &CarEntry::enabled);
    tickByFolder(EntriesByFolder(catalogue.profiles, &ProfileEntry::folder, "profile"),
                 optionalObject(root, "profiles"), &ProfileEntry::ticked);
    const QJsonObject remove = optionalObject(root, "remove");
    // Profiles have ticks but can't be removed here, so "remove.profiles" is refused as unknown.
    for (const QString& key : remove.keys()) {
        if (key != "cars" && key != "sceneries") {
            throw WrongChanges("unknown key \"remove." + key + "\"");
        }
    }
    // Removals come after the ticks so that they win: a car set to true under "cars" and also
    // listed in "remove" ends up with enabled false and toTrash true.
    setAsideByFolder(cars, remove, "cars", &CarEntry::enabled);
    setAsideByFolder(sceneries, remove, "sceneries", &SceneryEntry::ticked);
}

} // namespace zelk::qxm
