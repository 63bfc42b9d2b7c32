/*
 * Judges names and paths by their text alone; only LooseFileExists goes on to ask the file system,
 * after the bare-name check.
 */
#include "ResourceNames.h"

#include "win32/File.h"

bool IsBareName(const std::string& a_Name)
{
    return !a_Name.empty() && a_Name.find_first_of("\\/:") == std::string::npos &&
           a_Name.find("..") == std::string::npos;
}

bool IsInsideProgramFolder(const std::string& a_Path)
{
    return !a_Path.empty() && a_Path[0] != '\\' && a_Path[0] != '/' &&
           a_Path.find(':') == std::string::npos && a_Path.find("..") == std::string::npos;
}

bool LooseFileExists(const std::string& a_Folder, const std::string& a_Name)
{
    if (!IsBareName(a_Name))
        return false;
    // The two are joined as they stand, so a_Folder must end with a separator.
    const DWORD attributes = GetFileAttributesA((a_Folder + a_Name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
