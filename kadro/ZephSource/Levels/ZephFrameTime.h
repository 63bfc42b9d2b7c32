#pragma once
// The frame's time: the game time that objects stamp with outside their frame calls
// (a hit, a touch, a tap). While the object's sub level runs its frames it is the time of
// the step being run, or of the last one, never a new reading of the game clock, so that
// no stamp lies after the time of a later step that compares with it. Before the first
// frame of a visit, and outside a sub level, it is the game clock's time: every later
// frame's time is a later reading of it.

class CZephGO;

int ZephGetFrameTime(const CZephGO& a_Object);
