#pragma once

namespace zelk::names {

// Fixed names of the game's folder; found whatever their letter case on disk.
inline constexpr const char* kCarsFolder = "QX-EditCars";
inline constexpr const char* kParkedCarsFolder = "bak";
inline constexpr const char* kCarFile = "EditCar.car";
inline constexpr const char* kTracksFolder = "QX-EditTracks";
inline constexpr const char* kTrackInfoFile = "EditTrack.sci";
inline constexpr const char* kFrontEndFolder = "FrontEnd";
inline constexpr const char* kFrontEndDatabase = "QX.ds";
inline constexpr const char* kFrontEndDatabaseBackup = "QX.orig";
inline constexpr const char* kFrontEndDatabaseTemporary = "QX.ds.ds";
// Where a game update's file is staged to become the first-run copy.
inline constexpr const char* kFrontEndDatabaseBackupTemporary = "QX.orig.new";
inline constexpr const char* kFrontEndScript = "runtime.fxp";
inline constexpr const char* kFrontEndScriptBackup = "runtime.orig";
inline constexpr const char* kFrontEndScriptTemporary = "runtime.fxp.fxp";
inline constexpr const char* kFrontEndScriptBackupTemporary = "runtime.orig.new";
inline constexpr const char* kProfilesFolder = "QX-SavesSinglePM";
inline constexpr const char* kCareerFile = "Career.qxc";
inline constexpr const char* kCareerTemporary = "Career.new";
inline constexpr const char* kProfileFile = "Profile.qxp";
inline constexpr const char* kProfileTemporary = "Profile.new";
inline constexpr const char* kSettingsFile = "rumm.ini";
// Stands in the game folder while a save runs: found at start-up, it tells of a save that was
// cut short.
inline constexpr const char* kSaveInProgressFile = "rumm.saving";
// What undoes the last save: the versions of the files it replaced, and where the cars lay.
inline constexpr const char* kUndoFolder = "rumm.undo";
// Stands in the game folder while an undo runs, as the save's record does for a save.
inline constexpr const char* kUndoInProgressFile = "rumm.undoing";

} // namespace zelk::names
