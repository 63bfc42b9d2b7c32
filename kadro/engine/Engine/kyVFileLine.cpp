/*
 * Cuts one line out of a caller's buffer in place.
 */
#include "Engine/kyVFileLine.h"

bool kyVFileLine_Split(char* a_Buffer, int a_Read, bool a_AtEnd, int* a_Consumed)
{
    for (int i = 0; i < a_Read; ++i)
    {
        if (a_Buffer[i] != '\r' && a_Buffer[i] != '\n')
            continue;
        // Must be tested before the zero byte overwrites the LF. "ab\r\n" becomes "ab\n" and takes
        // 4 bytes.
        const bool pairedLineFeed = a_Buffer[i] == '\r' && i + 1 < a_Read && a_Buffer[i + 1] == '\n';
        a_Buffer[i] = '\n';
        a_Buffer[i + 1] = '\0';
        *a_Consumed = i + 1 + (pairedLineFeed ? 1 : 0);
        return true;
    }
    if (a_Read == 0 || !a_AtEnd)
        return false;
    a_Buffer[a_Read] = '\0';
    *a_Consumed = a_Read;
    return true;
}
