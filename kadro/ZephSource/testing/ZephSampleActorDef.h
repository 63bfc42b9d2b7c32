#pragma once
// The engine definition of the actor writers' sample figure, read from memory, for tests
// and benchmarks that place engine actors in a world.

#include "Actor/kyActor.h"

// Null (engine error) when the engine refuses it; the caller frees it with
// kyActor_DefDestroy.
kyActor_Def* ZephCreateSampleActorDef();
