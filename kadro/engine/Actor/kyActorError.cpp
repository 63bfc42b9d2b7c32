/*
 * Adds one engine error log entry with the given source, line and text.
 */
#include "Actor/kyActorError.h"

#include "Engine/kyErrorLog.h"

void kyActorLog_Error(const char* a_Source, int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", a_Source, a_Line, a_Text, nullptr);
}
