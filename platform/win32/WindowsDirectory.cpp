/*
 * Answers with a fixed folder that carries no drive letter.
 */
#include "win32/WindowsDirectory.h"

#include <cstring>

namespace
{
constexpr const char* FOLDER = "\\WINDOWS";
} // namespace

UINT GetWindowsDirectoryA(LPSTR a_Buffer, UINT a_Size)
{
    const UINT length = static_cast<UINT>(std::strlen(FOLDER));
    // The length is 8, so a size of 8 lacks room for the zero and the answer is 9.
    if (a_Buffer == nullptr || a_Size <= length)
        return length + 1;
    std::memcpy(a_Buffer, FOLDER, length + 1);
    return length;
}
