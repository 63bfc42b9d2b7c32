/*
 * Logs entity failures under one fixed source name and returns false.
 */
#include "Entities/kyEntityError.h"

#include "Engine/kyErrorLog.h"

bool kyEntityLog_Error(int a_Line, const char* a_Text, const char* a_ExtraText)
{
    kyErrorLog_Add(-1, "", "Entities\\Entities", a_Line, a_Text, a_ExtraText);
    return false;
}
