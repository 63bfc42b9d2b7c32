#pragma once
// The actors of a world as the collision module sees them: the boxes of the actors that
// collide, matched against the caller's user flags and callback.

#include "World/kyCollision.h"
#include "World/kyCollisionWalk.h"

// The nearest hit of a trace on an actor's collision box.
struct kyCollision_ActorHit
{
    kyActor* Actor;
    kyVec3d Impact;
    kyVec3d Normal; // of the box face hit
};

// The box a_Mins..a_Maxs (+-1 when either is null) moved from a_Front to a_Back against
// the collision box of every actor that takes part and lies in a_Bounds: true when one is
// hit nearer than *a_Best, which is lowered.
bool kyCollision_SweepActors(kyWorld* a_World, const kyVec3d* a_Mins, const kyVec3d* a_Maxs,
                             const kyVec3d& a_Front, const kyVec3d& a_Back,
                             const kyCollision_Bounds& a_Bounds, int32_t a_UserFlags,
                             kyCollision_Callback a_Callback, void* a_Context, float* a_Best,
                             kyCollision_ActorHit* a_Hit);
// The first actor that takes part whose collision box overlaps a_Query, within a unit.
kyActor* kyCollision_FindActor(kyWorld* a_World, const kyCollision_Bounds& a_Query, int32_t a_UserFlags,
                               kyCollision_Callback a_Callback, void* a_Context);
