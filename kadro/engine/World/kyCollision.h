#pragma once
// Collision against a world: where a ray or a moving box first hits the world's models,
// where a box ends up when a model moves into it, and what a box at a position touches.
// Models are solved in their own space, so moving doors and lifts need no rebuilt
// geometry.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

#include <cstdint>

struct kyActor;
struct kyWorld;
struct kyWorld_Model;

// Contents of solid things.
constexpr int32_t KY_CONTENTS_SOLID_MASK = 0x43;

// Collide flags.
constexpr int32_t KY_COLLIDE_MODELS = 0x2; // the world's models; model 0 is the static world
constexpr int32_t KY_COLLIDE_ACTORS = 0x4;
constexpr int32_t KY_COLLIDE_FIRST_MODEL = 0x8; // stop after the first model on the path

// Asked before a model (actor null) or an actor (model null) is tested; false skips it.
using kyCollision_Callback = bool (*)(kyWorld_Model* a_Model, kyActor* a_Actor, void* a_Context);

// The nearest hit of a trace.
struct kyCollision
{
    kyWorld_Model* Model;
    void* Mesh; // always null
    kyActor* Actor;
    kyVec3d Impact;      // world space
    float Ratio;         // of the move from the start to the impact, 0 to 1
    kyVec3d PlaneNormal; // of the plane hit, facing the start of the trace
    float PlaneDist;
};

struct kyContents
{
    void* Mesh; // always null
    kyWorld_Model* Model;
    kyActor* Actor;
    int32_t Contents; // the OR of the contents found
};

// A box of a_Mins..a_Maxs (both given), else a ray, from a_Front to a_Back. True on a hit,
// which fills a_Collision; a miss clears only its Model and Mesh.
bool kyWorld_Collision(kyWorld* a_World, const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyVec3d* a_Front,
                       const kyVec3d* a_Back, int32_t a_ContentsMask, int32_t a_CollideFlags,
                       int32_t a_UserFlags, kyCollision_Callback a_Callback, void* a_Context,
                       kyCollision* a_Collision);
// Whether moving a_Model to a_NewXForm pushes into a box of a_Mins..a_Maxs at a_Pos. a_Out
// gets where the box ends up: pushed out of the model's way (true), or left at a_Pos when
// the model does not reach it (true) or the push would run it into something (false).
bool kyWorld_ModelCollision(kyWorld* a_World, kyWorld_Model* a_Model, const kyXForm3d* a_NewXForm,
                            const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyVec3d* a_Pos,
                            kyVec3d* a_Out);
// What a box of a_Mins..a_Maxs at a_Pos touches; false and a zeroed record for nothing.
bool kyWorld_GetContents(kyWorld* a_World, const kyVec3d* a_Pos, const kyVec3d* a_Mins, const kyVec3d* a_Maxs,
                         int32_t a_CollideFlags, int32_t a_UserFlags, kyCollision_Callback a_Callback,
                         void* a_Context, kyContents* a_Contents);
