#include "Bitmap/kyBitmapError.h"

#include "Engine/kyErrorLog.h"

void kyBitmap_LogError(const char* a_Source, const char* a_Text, std::source_location a_Where)
{
    kyErrorLog_Add(-1, "", a_Source, static_cast<int>(a_Where.line()), a_Text, nullptr);
}
