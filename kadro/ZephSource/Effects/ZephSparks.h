#pragma once
// The sparks that the effects throw: the framework's spark in its usual look, and the
// single spark that bounces off a surface.

#include "WexRC.h"

#include "Engine/kyVec3d.h"

class CZephSpark;
class CZephSubLevel;

// A new "spark#n" with head and tail at a_Position, both flying at a_Velocity: width
// 0.32, trail length 1.92, head colour (250, 240, 180, 255) fading to the tail colour
// (244, 213, 102, 60), gravity factor 1 and a life time of 2800 to 4199 ms, which draws
// one random number. Not enabled and in no sub level yet.
CZephSpark* ZephNewSpark(const kyVec3d& a_Position, const kyVec3d& a_Velocity);

// One enabled spark of 250 ms in the sub level, thrown from a_Position at 60 to 100 units
// a second in a random direction, on the normal's side when a normal is given, and
// already 90 ms into its flight. A null sub level fails "m_Pointer".
void ZephAddSpark(const kyVec3d& a_Position, CWexRCPointer<CZephSubLevel> a_SubLevel,
                  const kyVec3d* a_Normal);

// A random direction of the cube [-1, 1) scaled to unit length (zero stays zero): three
// random numbers, X first.
kyVec3d ZephRandomDirection();
