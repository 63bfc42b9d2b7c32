#pragma once
// The game object behind a world model: the model's user data, or null.

#include "World/kyWorld.h"

class CZephGO;

inline CZephGO* ZephGetGameObjectOfKyrrexModel(const kyWorld_Model* a_Model)
{
    return static_cast<CZephGO*>(kyWorld_GetModelUserData(a_Model));
}
