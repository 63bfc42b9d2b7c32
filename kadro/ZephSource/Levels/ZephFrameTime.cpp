/*
 * Prefers the sub level's step time and reads the game clock while that is ZEPHTIME_NONE.
 */
#include "ZephFrameTime.h"

#include "ZephClock.h"
#include "ZephGO.h"
#include "ZephSubLevel.h"

int ZephGetFrameTime(const CZephGO& a_Object)
{
    // TestSubLevel goes first, so GetSubLevel is dereferenced only for an object inside a sub
    // level.
    const int stepTime = a_Object.TestSubLevel() ? a_Object.GetSubLevel()->GetTime() : ZEPHTIME_NONE;
    return stepTime != ZEPHTIME_NONE ? stepTime : ZephGetGameClock().GetTime();
}
