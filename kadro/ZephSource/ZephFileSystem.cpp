/*
 * Names the sounds and bitmaps folders, and accepts as bare only a name with no slash, backslash
 * or colon.
 */
#include "ZephFileSystem.h"

CZephResourceFolderName ZEPH_SOUNDS_FOLDER(CWexFolderName::FOLDER, ".\\Sounds");
CZephResourceFolderName ZEPH_BITMAPS_FOLDER(CWexFolderName::FOLDER, ".\\Bitmaps");

bool ZephIsBareFileName(const std::string& a_Name)
{
    return !a_Name.empty() && a_Name.find_first_of("\\/:") == std::string::npos && a_Name != "." &&
           a_Name != "..";
}
