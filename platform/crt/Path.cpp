/*
 * Takes paths apart and joins them as plain text; only fullpath turns to the game folder's naming
 * rules.
 */
#include "crt/Path.h"

#include "win32/GameFolder.h"

namespace crt
{
namespace
{
bool IsSeparator(char a_Char)
{
    return a_Char == '\\' || a_Char == '/';
}
} // namespace

PathParts splitpath(std::string_view a_Path)
{
    PathParts parts;
    if (a_Path.size() >= 2 && a_Path[1] == ':')
    {
        parts.Drive = a_Path.substr(0, 2);
        a_Path.remove_prefix(2);
    }
    // The folder goes before the dot is sought, so "Levels/sub.dir/name" has no extension although
    // its folder contains a dot.
    const size_t lastSeparator = a_Path.find_last_of("\\/");
    if (lastSeparator != std::string_view::npos)
    {
        parts.Folder = a_Path.substr(0, lastSeparator + 1);
        a_Path.remove_prefix(lastSeparator + 1);
    }
    const size_t lastDot = a_Path.rfind('.');
    if (lastDot != std::string_view::npos)
    {
        // The last dot decides: "archive.tar.gz" gives ".gz", and ".profile" is all extension with
        // an empty name.
        parts.Extension = a_Path.substr(lastDot);
        a_Path = a_Path.substr(0, lastDot);
    }
    parts.Name = a_Path;
    return parts;
}

std::string makepath(std::string_view a_Drive, std::string_view a_Folder, std::string_view a_Name,
                     std::string_view a_Extension)
{
    std::string path;
    if (!a_Drive.empty())
    {
        // Only the first character counts, so "c" and "c:" both give "c:".
        path += a_Drive[0];
        path += ':';
    }
    if (!a_Folder.empty())
    {
        path += a_Folder;
        // Either separator is accepted at the end, so "Levels/" keeps its slash.
        if (!IsSeparator(a_Folder.back()))
        {
            path += '\\';
        }
    }
    path += a_Name;
    if (!a_Extension.empty())
    {
        if (a_Extension.front() != '.')
        {
            path += '.';
        }
        path += a_Extension;
    }
    return path;
}

std::optional<std::string> fullpath(std::string_view a_Path)
{
    return win32::FullGameName(a_Path);
}
} // namespace crt
