#pragma once
// The game folder: the root of every Windows-style file name of the system, and
// the one resolver that turns such a name into a host path.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace win32
{
// The game folder is the process working folder until a program or test sets it.
void SetGameFolder(const std::filesystem::path& a_HostFolder);
const std::filesystem::path& GetGameFolder();
void ResetGameFolder();
// The host folder that holds the running program file.
std::filesystem::path ProgramFolder();

// Resolves a Windows-style name inside the game folder. "\" and "/" both separate;
// a leading ".\" or "\" starts at the game folder; "." components are skipped and
// ".." steps back. Each component takes the name of an existing entry that matches
// exactly, else one that matches without regard to case; a component with no match
// keeps the case as written (a new file). Empty names, drive letters (any ":"),
// names starting with two separators and ".." escapes out of the game folder give
// no result.
std::optional<std::filesystem::path> ResolveGamePath(std::string_view a_Name);

// The game-folder-rooted Windows form of a name ("\Settings\GAME.INI"), with "."
// and ".." folded and the case as written; no result for a refused name.
std::optional<std::string> FullGameName(std::string_view a_Name);
} // namespace win32
