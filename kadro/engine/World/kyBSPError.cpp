/*
 * Passes world-file errors to the engine log under one fixed source name.
 */
#include "World/kyBSPError.h"

#include "Engine/kyErrorLog.h"

bool kyBSPLog_Error(int a_Line, const char* a_Text, const char* a_ExtraText)
{
    kyErrorLog_Add(-1, "", "World\\Kbspfile", a_Line, a_Text, a_ExtraText);
    return false;
}
