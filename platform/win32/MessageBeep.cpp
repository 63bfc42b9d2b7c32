/*
 * Appends each beep to one shared list, which callers read by reference and which grows until a
 * reset.
 */
#include "win32/MessageBeep.h"

namespace
{
std::vector<UINT> MODULE_Beeps;
} // namespace

BOOL MessageBeep(UINT a_Type)
{
    MODULE_Beeps.push_back(a_Type);
    return TRUE;
}

namespace win32
{
const std::vector<UINT>& RecordedBeeps()
{
    return MODULE_Beeps;
}

void ResetBeeps()
{
    MODULE_Beeps.clear();
}
} // namespace win32
