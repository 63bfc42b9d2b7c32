/*
 * Passes a refusal's text and source position to the engine error log.
 */
#include "Bitmap/kyBitmapError.h"

#include "Engine/kyErrorLog.h"

void kyBitmap_LogError(const char* a_Source, int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", a_Source, a_Line, a_Text, nullptr);
}
