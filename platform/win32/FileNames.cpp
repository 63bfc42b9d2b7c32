/*
 * Resolves name arguments for the file calls; callers return their failure result at once, with
 * the error already set.
 */
#include "win32/FileNames.h"

#include "win32/FileErrno.h"
#include "win32/GameFolder.h"

namespace win32
{
std::optional<std::filesystem::path> ResolveFileName(LPCSTR a_Name)
{
    std::optional<std::filesystem::path> path = a_Name ? ResolveGamePath(a_Name) : std::nullopt;
    if (!path)
    {
        SetLastError(ERROR_INVALID_NAME);
    }
    return path;
}
} // namespace win32
