#include "ZephFrameTime.h"

#include "ZephClock.h"
#include "ZephGO.h"
#include "ZephSubLevel.h"

int ZephGetFrameTime(const CZephGO& a_Object)
{
    return a_Object.TestSubLevel() ? a_Object.GetSubLevel()->GetTime() : ZEPHTIME_NONE;
}
