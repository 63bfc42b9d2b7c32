/*
 * Defines the game's resource folders and sets their paths. The globals start on their defaults;
 * ZephReadResourceFolders then walks a table of their addresses and has each read its key. The
 * reset for tests walks the same table.
 */
#include "ZephFileSystem.h"

#include "WexSetting.h"

#include <array>

namespace
{
constexpr const char* MODULE_SECTION = "Folders";
} // namespace

CZephResourceFolderName ZEPH_SOUNDS_FOLDER(CWexFolderName::FOLDER, "SoundsFolder", ".\\Sounds");
CZephResourceFolderName ZEPH_SOUNDS_LOW_FOLDER(CWexFolderName::FOLDER, "SoundsLowFolder", ".\\SoundsLow");
// The key is in the singular.
CZephResourceFolderName ZEPH_BITMAPS_FOLDER(CWexFolderName::FOLDER, "BitmapFolder", ".\\Bitmaps");
CZephResourceFolderName ZEPH_ACTORS_FOLDER(CWexFolderName::FOLDER, "ActorsFolder", ".\\Actors");
CZephResourceFolderName ZEPH_LEVELS_FOLDER(CWexFolderName::FOLDER, "LevelsFolder", ".\\Levels");
CZephResourceFolderName ZEPH_SETTINGS_FOLDER(CWexFolderName::FOLDER, "SettingsFolder", ".\\Settings");
CZephResourceFolderName ZEPH_SCREENSHOTS_FOLDER(CWexFolderName::FOLDER, "ScreenShotsFolder",
                                                ".\\ScreenShots");

namespace
{
// A new folder must be entered here too, or it stays on its default whatever its key says.
const std::array<CZephResourceFolderName*, 7> MODULE_Folders = {
    &ZEPH_SOUNDS_FOLDER, &ZEPH_SOUNDS_LOW_FOLDER, &ZEPH_BITMAPS_FOLDER,    &ZEPH_ACTORS_FOLDER,
    &ZEPH_LEVELS_FOLDER, &ZEPH_SETTINGS_FOLDER,   &ZEPH_SCREENSHOTS_FOLDER};
} // namespace

void CZephResourceFolderName::ReadPath()
{
    // The setting is a temporary, so later changes to the key go unnoticed until the next call.
    if (!m_Key.empty())
        SetPath(CWexSetting(m_Key, MODULE_SECTION, m_Default).GetValue());
}

void CZephResourceFolderName::ResetPathForTests()
{
    // Without a key there is no stored default, so the path is left alone.
    if (!m_Key.empty())
        SetPath(m_Default);
}

void ZephReadResourceFolders()
{
    for (CZephResourceFolderName* folder : MODULE_Folders)
        folder->ReadPath();
}

void ZephResetResourceFoldersForTests()
{
    for (CZephResourceFolderName* folder : MODULE_Folders)
        folder->ResetPathForTests();
}
