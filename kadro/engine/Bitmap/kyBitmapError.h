#pragma once
// One line in the engine error log for a refusal of the bitmap modules, with the
// caller's line.

#include "Engine/kyErrorLog.h"

// Engine source paths of the modules, as the log shows them.
inline constexpr const char* KY_SOURCE_BITMAP = "Bitmap\\bitmap";
inline constexpr const char* KY_SOURCE_PALETTE = "Bitmap\\palette";
inline constexpr const char* KY_SOURCE_BLIT = "Bitmap\\blit";
inline constexpr const char* KY_SOURCE_GAMMA = "Bitmap\\gamma";
inline constexpr const char* KY_SOURCE_PALCREATE = "Bitmap\\palcreate";
inline constexpr const char* KY_SOURCE_BITMAPLIST = "Engine\\BitmapList";

#define KY_BITMAP_ERROR(a_Source, a_Text) kyErrorLog_AddRefusal(a_Source, __LINE__, a_Text)
