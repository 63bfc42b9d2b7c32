/*
 * Turns a sound failure code into a fixed English text and adds both to the engine error log under
 * the sound modules' source name.
 */
#include "Sound/kySoundError.h"

#include "Engine/kyErrorLog.h"

namespace
{
const char* TextOf(int a_Error)
{
    switch (a_Error)
    {
    case KY_SOUNDERROR_NOSYSTEM:
        return "No sound system created";
    case KY_SOUNDERROR_NOBUFFER:
        return "No sound buffer created";
    case KY_SOUNDERROR_BUFFERCALL:
        return "Sound buffer call failed";
    case KY_SOUNDERROR_BADWAVE:
        return "Wave data not usable";
    case KY_SOUNDERROR_NOMEMORY:
        return "Out of memory";
    // Codes not listed above still get an entry, with this general text.
    default:
        return "Sound error";
    }
}
} // namespace

void kySound_LogError(int a_Error, int a_Line)
{
    kyErrorLog_Add(a_Error, "", KY_SOURCE_SOUND, a_Line, TextOf(a_Error), nullptr);
}
