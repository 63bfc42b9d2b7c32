/*
 * Counts the calls of MessageBeep in one process-wide counter, which Count reads and Reset clears.
 */
#include "win32/Beep.h"

namespace
{
int MODULE_BeepCount = 0;
} // namespace

BOOL MessageBeep(UINT /*a_Type*/)
{
    ++MODULE_BeepCount;
    return TRUE;
}

namespace win32::beep
{
int Count()
{
    return MODULE_BeepCount;
}

void Reset()
{
    MODULE_BeepCount = 0;
}
} // namespace win32::beep
