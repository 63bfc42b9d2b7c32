#pragma once
// CZephPreLoadedActor: an actor out of sight that keeps one actor definition loaded while
// its sub level is loaded, so that actors made during play find their definition ready.
// One per definition in use, far outside the world; the sub level makes and deletes it.

#include "ZephActor.h"

class CZephPreLoadedActor : public CZephActor
{
public:
    using CZephActor::CZephActor;
};
