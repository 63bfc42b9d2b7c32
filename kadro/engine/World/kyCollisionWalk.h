#pragma once
// The walks of the collision module through one model's tree, in the model's space, and
// the steps between world and model space that the trace functions share.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

#include <cstdint>

struct kyBSP;
struct kyWorld;
struct kyWorld_Model;

// The units that a box keeps in front of a plane it hits, and that swept bounds add.
constexpr float KY_COLLISION_STANDOFF = 0.1f;
constexpr float KY_COLLISION_BOUNDS_MARGIN = 1.0f;

struct kyCollision_Bounds
{
    kyVec3d Mins, Maxs;
};

// Where a walk crossed into a leaf it tests.
struct kyCollision_Crossing
{
    kyVec3d Impact;   // model space
    kyVec3d Normal;   // facing the start of the segment
    float Fraction;   // of the segment, 0 to 1
    int32_t Node;     // of the plane crossed; -1 for a leaf side
    int32_t PlaneNum; // the plane crossed
    int32_t Side;     // 1 when the segment came from the plane's back
};

// The box a_Mins..a_Maxs (+-1 when either is null) moved from a_Front to a_Back, one unit
// wider on every side.
kyCollision_Bounds kyCollision_SweptBounds(const kyVec3d* a_Mins, const kyVec3d* a_Maxs,
                                           const kyVec3d& a_Front, const kyVec3d& a_Back);
bool kyCollision_Overlap(const kyCollision_Bounds& a_Bounds, const kyVec3d& a_Mins, const kyVec3d& a_Maxs);

// The root node of a model's tree, or -1 for a model without one.
int32_t kyCollision_ModelRoot(const kyWorld_Model* a_Model);
// The number of model records of a world that may hold a tree.
int32_t kyCollision_NumModels(const kyWorld* a_World);
// A world point in the space of a model placed by a_XForm about its pivot, and back.
kyVec3d kyCollision_ToModel(const kyWorld_Model* a_Model, const kyXForm3d& a_XForm, const kyVec3d& a_Point);
kyVec3d kyCollision_ToWorld(const kyWorld_Model* a_Model, const kyXForm3d& a_XForm, const kyVec3d& a_Point);

// The first crossing from open space into a leaf of a_Mask along a_Start..a_End. A
// segment that starts in such a leaf reports the first crossing after it has left it.
bool kyCollision_RayWalk(const kyBSP* a_Data, int32_t a_Root, const kyVec3d& a_Start, const kyVec3d& a_End,
                         int32_t a_Mask, kyCollision_Crossing* a_Crossing);
// Whether a_Start..a_End touches a leaf of a_Mask anywhere.
bool kyCollision_RayTouches(const kyBSP* a_Data, int32_t a_Root, const kyVec3d& a_Start, const kyVec3d& a_End,
                            int32_t a_Mask);

// The box a_Mins..a_Maxs moved along a_Start..a_End against the hulls of the leaves of
// a_Mask: true when it enters one nearer to a_Start than *a_Best, which is lowered. The
// impact lies KY_COLLISION_STANDOFF in front of the hull grown by the box.
bool kyCollision_BoxWalk(const kyBSP* a_Data, int32_t a_Root, const kyVec3d& a_Mins, const kyVec3d& a_Maxs,
                         const kyVec3d& a_Start, const kyVec3d& a_End, int32_t a_Mask, float* a_Best,
                         kyCollision_Crossing* a_Crossing);
// The OR of the contents of the leaves whose hulls, grown by the box, hold a_Pos.
int32_t kyCollision_BoxContents(const kyBSP* a_Data, int32_t a_Root, const kyVec3d& a_Mins,
                                const kyVec3d& a_Maxs, const kyVec3d& a_Pos);
