#pragma once
// The frame's time: the game time that objects stamp with outside their frame calls
// (a hit, a touch, a tap). It is the time of the frame step that the object's sub level
// runs or ran last, never a new reading of the game clock, so that no stamp lies after
// the time of a later step that compares with it.

class CZephGO;

// ZEPHTIME_NONE outside a sub level and before its first frame call of a visit.
int ZephGetFrameTime(const CZephGO& a_Object);
