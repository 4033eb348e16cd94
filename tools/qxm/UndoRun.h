#pragma once

#include "platform/FileSystem.h"
#include "qxm/CommandRun.h"
#include "save/UndoHistory.h"

#include <QString>
#include <string>

namespace zelk::qxm {

// What an undo does with the files that changed after the save: refuses to start, keeps them as
// they are, or puts back the versions before the save over them.
enum class ChangedSince { Refuse, Keep, Overwrite };

// Undoes the last save of gameRoot (or redoes the last one undone), as Undo and Redo do in the
// window, or, for a dry run, tells what the step would do. An undo cut short is completed
// instead.
CommandRun runUndo(const std::string& gameRoot, bool dryRun, ChangedSince changed,
                   FileSystem& files, Direction direction = Direction::Undo);

// Forgets the undo that was cut short (one that cannot be completed): the folder stays as it
// left it.
CommandRun discardUndo(const std::string& gameRoot, FileSystem& files);

QString formatUndoReport(const QJsonObject& report);

} // namespace zelk::qxm
