#pragma once
// The trace functions behind the world's collision calls, the helpers that lights,
// visibility and actor lighting use, and the counters that the engine's statistics show.

#include "Camera/kyPlane.h"
#include "Engine/kyExtBox.h"
#include "World/kyCollision.h"

#include <cstdint>

struct kyBSP;

struct kyTrace_Counters
{
    int32_t RayCasts;
    int32_t BoxCasts;
    int32_t GetContents;
};

kyTrace_Counters* kyTrace_GetCounters();
void kyTrace_ResetCounters();
// Clears the counters and the current world of kyTrace_RaySolid.
void kyTrace_Reset();

bool kyTrace_WorldCollision(kyWorld* a_World, const kyVec3d* a_Mins, const kyVec3d* a_Maxs,
                            const kyVec3d* a_Front, const kyVec3d* a_Back, int32_t a_ContentsMask,
                            int32_t a_CollideFlags, int32_t a_UserFlags, kyCollision_Callback a_Callback,
                            void* a_Context, kyCollision* a_Collision);
bool kyTrace_ModelCollision(kyWorld* a_World, kyWorld_Model* a_Model, const kyXForm3d* a_NewXForm,
                            const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyVec3d* a_Pos,
                            kyVec3d* a_Out);
bool kyTrace_GetContents(kyWorld* a_World, const kyVec3d* a_Pos, const kyVec3d* a_Mins, const kyVec3d* a_Maxs,
                         int32_t a_CollideFlags, int32_t a_UserFlags, kyCollision_Callback a_Callback,
                         void* a_Context, kyContents* a_Contents);

// A box of a_Mins..a_Maxs (+-1 on every axis when either is null) moving from a_Front to
// a_Back against a_Box. True when it hits nearer than a_BestDistance, which is lowered to
// the distance of the impact; the normal is the outward normal of the face hit.
bool kyTrace_SweepBoxAgainstExtBox(const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyVec3d* a_Front,
                                   const kyVec3d* a_Back, const kyExtBox* a_Box, float* a_BestDistance,
                                   kyVec3d* a_Normal, kyVec3d* a_Impact, float* a_PlaneDist);

// The world whose static geometry kyTrace_RaySolid tests; null for none.
void kyTrace_SetWorld(kyWorld* a_World);
// True when the segment touches a solid leaf of the current world's static geometry.
bool kyTrace_RaySolid(const kyVec3d* a_From, const kyVec3d* a_To);
// The first crossing into a leaf of a_ContentsMask along the segment, in the first model
// (from 0) that the segment hits: the impact in that model's space, the node and the
// index of the plane crossed and the side of the plane the segment came from (1: back).
bool kyTrace_RayFindNode(kyWorld* a_World, const kyVec3d* a_From, const kyVec3d* a_To, int32_t a_ContentsMask,
                         kyVec3d* a_Impact, int32_t* a_Node, int32_t* a_Plane, int32_t* a_Side);

constexpr int KY_TRACE_FRONT = 0x1;
constexpr int KY_TRACE_BACK = 0x2;
// KY_TRACE_FRONT when some of the box lies on the plane's front side (distance >= 0),
// KY_TRACE_BACK when some lies behind it.
int kyTrace_BoxOnPlaneSide(const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyPlane* a_Plane);
// Whether the box reaches a leaf of model 0 that is visible in the current VisFrame.
bool kyTrace_BoxInVisibleLeaf(const kyWorld* a_World, const kyVec3d* a_Mins, const kyVec3d* a_Maxs);
