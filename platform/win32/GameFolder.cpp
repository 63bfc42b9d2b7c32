/*
 * Keeps one root folder for the process and maps Windows-style names onto it. Both name functions
 * split through SplitWindowsName and give no result when it refuses; ResolveGamePath then matches
 * the parts under the root, while FullGameName only joins them again.
 */
#include "win32/GameFolder.h"

#include "win32/PathMatch.h"

namespace win32
{
namespace
{
std::optional<std::filesystem::path>& GameFolderSlot()
{
    static std::optional<std::filesystem::path> MODULE_GameFolder;
    return MODULE_GameFolder;
}
} // namespace

void SetGameFolder(const std::filesystem::path& a_HostFolder)
{
    // Made absolute now, so a later change of the working folder does not move the root.
    GameFolderSlot() = std::filesystem::absolute(a_HostFolder);
}

const std::filesystem::path& GetGameFolder()
{
    std::optional<std::filesystem::path>& folder = GameFolderSlot();
    // The working folder is taken at the first read and then kept until a set or reset.
    if (!folder)
    {
        folder = std::filesystem::current_path();
    }
    return *folder;
}

void ResetGameFolder()
{
    GameFolderSlot().reset();
}

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

std::optional<std::filesystem::path> ResolveGamePath(std::string_view a_Name)
{
    const std::optional<NameComponents> components = SplitWindowsName(a_Name);
    if (!components)
    {
        return std::nullopt;
    }
    return MatchComponents(GetGameFolder(), *components);
}

std::optional<std::string> FullGameName(std::string_view a_Name)
{
    const std::optional<NameComponents> components = SplitWindowsName(a_Name);
    if (!components)
    {
        return std::nullopt;
    }
    std::string name;
    for (const std::string& component : *components)
    {
        name += '\\';
        name += component;
    }
    // A name that folds to nothing, such as ".", is the root itself.
    return name.empty() ? std::string("\\") : name;
}
} // namespace win32
