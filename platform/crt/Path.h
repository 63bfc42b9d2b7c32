#pragma once
// Path splitting, making and full paths of the C runtime, with backslashes.
// Both "\" and "/" separate when splitting.

#include <optional>
#include <string>
#include <string_view>

namespace crt
{
struct PathParts
{
    std::string Drive;     // "c:" or empty
    std::string Folder;    // up to and including the last separator
    std::string Name;      // the last component without its extension
    std::string Extension; // from the last dot of the last component, dot included
};

PathParts splitpath(std::string_view a_Path);

// Joins the parts: a drive without its colon gets one, a folder without a final
// separator gets "\", an extension without its dot gets one. Empty parts are left out.
std::string makepath(std::string_view a_Drive, std::string_view a_Folder, std::string_view a_Name,
                     std::string_view a_Extension);

// The full Windows-style name rooted at the game folder ("\Settings\GAME.INI");
// no result for a name the game folder refuses (drive letters, ".." escapes).
std::optional<std::string> fullpath(std::string_view a_Path);
} // namespace crt
