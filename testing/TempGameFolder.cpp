/*
 * Gives a test a game folder of its own on disk, with helpers that read and write files there
 * directly through the host's file system. The folder must exist before it is set as the game
 * folder, and is removed only after the platform has let go of it.
 */
#include "TempGameFolder.h"

#include "win32/File.h"
#include "win32/GameFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support
{
namespace
{
std::filesystem::path MakeTemporaryFolder()
{
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "kadro-game-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
    {
        throw std::runtime_error("cannot make a temporary game folder");
    }
    return pattern;
}
} // namespace

TempGameFolder::TempGameFolder() : m_Path(MakeTemporaryFolder())
{
    win32::SetGameFolder(m_Path);
}

TempGameFolder::~TempGameFolder()
{
    win32::CloseAllFileHandles();
    win32::ResetGameFolder();
    // The error is taken and dropped because a destructor must not throw.
    std::error_code error;
    std::filesystem::remove_all(m_Path, error);
}

std::filesystem::path TempGameFolder::HostPath(std::string_view a_Relative) const
{
    // An absolute a_Relative would replace m_Path altogether, so callers must pass relative paths.
    return m_Path / a_Relative;
}

void TempGameFolder::WriteFile(std::string_view a_Relative, std::string_view a_Content) const
{
    const std::filesystem::path path = HostPath(a_Relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(a_Content.data(), static_cast<std::streamsize>(a_Content.size()));
    // Catches a failed open as well, since the stream then stays in its failed state through the
    // write.
    if (!file)
    {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::optional<std::string> TempGameFolder::ReadFile(std::string_view a_Relative) const
{
    std::ifstream file(HostPath(a_Relative), std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty file gives an empty string.
    if (!file.is_open())
    {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool TempGameFolder::Exists(std::string_view a_Relative) const
{
    std::error_code error;
    return std::filesystem::exists(HostPath(a_Relative), error);
}
} // namespace testing_support
