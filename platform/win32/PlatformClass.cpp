/*
 * Looks the class name up before registering it, so a repeated call succeeds and leaves the first
 * registration's procedure in place.
 */
#include "win32/PlatformClass.h"

namespace win32
{
bool RegisterPlatformClass(const char* a_Name, WNDPROC a_Procedure)
{
    WNDCLASSA existing{};
    if (GetClassInfoA(nullptr, a_Name, &existing))
        return true;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = a_Procedure;
    windowClass.lpszClassName = a_Name;
    return RegisterClassA(&windowClass) != 0;
}
} // namespace win32
