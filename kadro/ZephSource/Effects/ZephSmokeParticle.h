#pragma once
// Smoke puffs of the effects: one sprite particle that rises from a point of a sub level.

#include "WexRC.h"

#include "Engine/kyVec3d.h"

class CZephSubLevel;

// One "SmokeParticle" at a_Position in the sub level, flying upward, away from
// a_Direction when one is given; its size and life time scale by the two factors.
void ZephEmitSmokeParticle(const kyVec3d& a_Position, const CWexRCPointer<CZephSubLevel>& a_SubLevel,
                           const kyVec3d* a_Direction, float a_SizeFactor, float a_LifeFactor);
