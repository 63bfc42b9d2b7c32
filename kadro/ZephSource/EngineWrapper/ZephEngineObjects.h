#pragma once
// The framework objects behind engine records: an engine actor's user data is its
// CZephActor, a world model's user data is its game object. Either may be null.

#include "Actor/kyActor.h"
#include "World/kyWorld.h"

class CZephActor;
class CZephGO;

inline CZephActor* ZephGetActorOfKyrrexActor(const kyActor* a_Actor)
{
    return static_cast<CZephActor*>(kyActor_GetUserData(a_Actor));
}

inline CZephGO* ZephGetGameObjectOfKyrrexModel(const kyWorld_Model* a_Model)
{
    return static_cast<CZephGO*>(kyWorld_GetModelUserData(a_Model));
}
