/*
 * Keeps the latest error text in a static buffer, so LastErrorStr stays valid after the caller's
 * string is gone.
 */
#include "GError.h"

#include "GDriver.h"

#include <cstdio>

namespace
{
char MODULE_ErrorText[256];
} // namespace

void GLIDE_SetLastError(int a_Code, const char* a_Text)
{
    std::snprintf(MODULE_ErrorText, sizeof(MODULE_ErrorText), "%s", a_Text ? a_Text : "");
    kyDriverTable& table = GDriver_GetTable();
    table.LastError = a_Code;
    table.LastErrorStr = MODULE_ErrorText;
}
