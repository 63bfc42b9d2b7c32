/*
 * Answers path queries in terms of the game folder, whose root is a single backslash, without
 * using the host's current directory.
 */
#include "win32/File.h"

#include "win32/FileErrno.h"
#include "win32/GameFolder.h"

#include <cstring>
#include <string>

namespace
{
// Copies a_Text with its zero when it fits; the Win32 length convention.
DWORD CopyOut(const std::string& a_Text, DWORD a_Size, LPSTR a_Buffer)
{
    // The text needs room for its zero: "\" fits a size of 2 and returns 1, while a size of 1
    // copies nothing and returns 2.
    if (!a_Buffer || a_Text.size() >= a_Size)
    {
        return static_cast<DWORD>(a_Text.size() + 1);
    }
    std::memcpy(a_Buffer, a_Text.c_str(), a_Text.size() + 1);
    return static_cast<DWORD>(a_Text.size());
}
} // namespace

DWORD GetCurrentDirectoryA(DWORD a_Size, LPSTR a_Buffer)
{
    return CopyOut("\\", a_Size, a_Buffer);
}

DWORD GetFullPathNameA(LPCSTR a_Name, DWORD a_Size, LPSTR a_Buffer, LPSTR* a_FilePart)
{
    const std::optional<std::string> name = a_Name ? win32::FullGameName(a_Name) : std::nullopt;
    if (!name)
    {
        return win32::Fail(ERROR_INVALID_NAME, DWORD{0});
    }
    const DWORD length = CopyOut(*name, a_Size, a_Buffer);
    // Equal only when the text was copied, so the file part never points into an unfilled buffer.
    if (a_FilePart && length == name->size())
    {
        // For \save\a.dat this is 6, the start of a.dat; a name ending in a backslash has no file
        // part and gives null.
        const size_t lastPart = name->rfind('\\') + 1;
        *a_FilePart = lastPart < name->size() ? a_Buffer + lastPart : nullptr;
    }
    return length;
}
