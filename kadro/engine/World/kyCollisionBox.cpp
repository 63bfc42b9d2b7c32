// Boxes through a model's tree: the walk reaches the leaves that the box's bounds touch,
// and each leaf's convex hull, grown by the box, is tested against the moving point.
#include "Camera/kyPlane.h"
#include "World/kyBSPRecord.h"
#include "World/kyCollisionWalk.h"
#include "World/kyTrace.h"

#include <algorithm>

namespace
{
// A leaf side, facing out of the leaf, moved out by the box: the box's reference point is
// inside the grown plane when the box reaches into the leaf's side of it.
kyPlane GrownSide(const kyBSP* a_Data, const KBSP_LeafSide& a_Side, const kyVec3d& a_Mins,
                  const kyVec3d& a_Maxs)
{
    kyPlane plane = a_Data->Planes[a_Side.PlaneNum];
    if (a_Side.PlaneSide)
    {
        kyVec3d_Negate(&plane.Normal);
        plane.Dist = -plane.Dist;
    }
    plane.Dist -= plane.Normal.X * (plane.Normal.X > 0.0f ? a_Mins.X : a_Maxs.X) +
                  plane.Normal.Y * (plane.Normal.Y > 0.0f ? a_Mins.Y : a_Maxs.Y) +
                  plane.Normal.Z * (plane.Normal.Z > 0.0f ? a_Mins.Z : a_Maxs.Z);
    plane.Type = KY_PLANE_ANY;
    return plane;
}

// Calls a_Visit for every leaf that the bounds reach below a_Child.
template <typename Visit>
void WalkBounds(const kyBSP* a_Data, int32_t a_Child, const kyCollision_Bounds& a_Bounds, Visit& a_Visit)
{
    while (a_Child >= 0)
    {
        const KBSP_Node& node = a_Data->Nodes[a_Child];
        const int sides =
            kyTrace_BoxOnPlaneSide(&a_Bounds.Mins, &a_Bounds.Maxs, &a_Data->Planes[node.PlaneNum]);
        if (sides & KY_TRACE_FRONT)
            WalkBounds(a_Data, node.Children[0], a_Bounds, a_Visit);
        if (!(sides & KY_TRACE_BACK))
            return;
        a_Child = node.Children[1];
    }
    a_Visit(a_Data->Leaves[-(a_Child + 1)]);
}

// The moving point against one leaf's grown hull.
class HullTest
{
public:
    HullTest(const kyBSP* a_Data, const kyVec3d& a_Mins, const kyVec3d& a_Maxs, const kyVec3d& a_Start,
             const kyVec3d& a_End, int32_t a_Mask, float* a_Best, kyCollision_Crossing* a_Crossing)
        : m_Data(a_Data), m_Mins(a_Mins), m_Maxs(a_Maxs), m_Start(a_Start), m_End(a_End), m_Mask(a_Mask),
          m_Best(a_Best), m_Crossing(a_Crossing)
    {
    }

    bool Recorded() const { return m_Recorded; }

    void operator()(const KBSP_Leaf& a_Leaf)
    {
        if ((a_Leaf.Contents & m_Mask) && a_Leaf.NumSides > 0)
            Sides(a_Leaf, m_Start, m_End, 0, true);
    }

private:
    enum Result
    {
        Outside, // the part lies outside the hull
        Inside,  // some of the part lies inside every side from here on
        Entered, // as Inside, and the crossing where it enters was found
    };

    // The part A..B against the leaf's sides from a_Side on; a_Inside tells whether it lay
    // inside the sides before.
    Result Sides(const KBSP_Leaf& a_Leaf, const kyVec3d& a_A, const kyVec3d& a_B, int32_t a_Side,
                 bool a_Inside)
    {
        if (!a_Inside)
            return Outside;
        if (a_Side >= a_Leaf.NumSides)
            return Inside;
        const kyPlane plane = GrownSide(m_Data, m_Data->LeafSides[a_Leaf.FirstSide + a_Side], m_Mins, m_Maxs);
        const float da = kyPlane_PointDistance(&plane, &a_A);
        const float db = kyPlane_PointDistance(&plane, &a_B);
        if (da >= 0.0f && db >= 0.0f)
            return Outside;
        if (da < 0.0f && db < 0.0f)
            return Sides(a_Leaf, a_A, a_B, a_Side + 1, true);

        // Split KY_COLLISION_STANDOFF in front of the plane on the way in.
        const bool startsInside = da < 0.0f;
        const float f = std::clamp(
            (startsInside ? da + KY_COLLISION_STANDOFF : da - KY_COLLISION_STANDOFF) / (da - db), 0.0f, 1.0f);
        kyVec3d m;
        kyVec3d delta;
        kyVec3d_Subtract(&a_B, &a_A, &delta);
        kyVec3d_AddScaled(&a_A, f, &delta, &m);
        const Result nearPart = Sides(a_Leaf, a_A, m, a_Side + 1, startsInside);
        if (nearPart != Outside)
            return nearPart;
        const Result farPart = Sides(a_Leaf, m, a_B, a_Side + 1, !startsInside);
        if (farPart != Inside)
            return farPart;
        // The part from m on is inside every later side: the hull is entered at m.
        const float distance = kyVec3d_Distance(&m, &m_Start);
        if (distance < *m_Best)
            Record(plane, m, distance);
        return Entered;
    }

    void Record(const kyPlane& a_Plane, const kyVec3d& a_At, float a_Distance)
    {
        *m_Best = a_Distance;
        m_Recorded = true;
        const float length = kyVec3d_Distance(&m_Start, &m_End);
        m_Crossing->Impact = a_At;
        m_Crossing->Normal = a_Plane.Normal;
        m_Crossing->Fraction = length > 0.0f ? a_Distance / length : 0.0f;
        m_Crossing->Node = -1;
        m_Crossing->PlaneNum = -1;
        m_Crossing->Side = 0;
    }

    const kyBSP* m_Data;
    kyVec3d m_Mins, m_Maxs, m_Start, m_End;
    int32_t m_Mask;
    float* m_Best;
    kyCollision_Crossing* m_Crossing;
    bool m_Recorded = false;
};

// The contents of the leaves whose grown hulls hold a point.
class ContentsAt
{
public:
    ContentsAt(const kyBSP* a_Data, const kyVec3d& a_Mins, const kyVec3d& a_Maxs, const kyVec3d& a_Pos)
        : m_Data(a_Data), m_Mins(a_Mins), m_Maxs(a_Maxs), m_Pos(a_Pos)
    {
    }

    int32_t Contents() const { return m_Contents; }

    void operator()(const KBSP_Leaf& a_Leaf)
    {
        if (a_Leaf.Contents == 0 || (m_Contents | a_Leaf.Contents) == m_Contents)
            return;
        for (int32_t i = 0; i < a_Leaf.NumSides; ++i)
        {
            const kyPlane plane = GrownSide(m_Data, m_Data->LeafSides[a_Leaf.FirstSide + i], m_Mins, m_Maxs);
            if (kyPlane_PointDistance(&plane, &m_Pos) >= 0.0f)
                return;
        }
        m_Contents |= a_Leaf.Contents;
    }

private:
    const kyBSP* m_Data;
    kyVec3d m_Mins, m_Maxs, m_Pos;
    int32_t m_Contents = 0;
};
} // namespace

bool kyCollision_BoxWalk(const kyBSP* a_Data, int32_t a_Root, const kyVec3d& a_Mins, const kyVec3d& a_Maxs,
                         const kyVec3d& a_Start, const kyVec3d& a_End, int32_t a_Mask, float* a_Best,
                         kyCollision_Crossing* a_Crossing)
{
    HullTest test(a_Data, a_Mins, a_Maxs, a_Start, a_End, a_Mask, a_Best, a_Crossing);
    WalkBounds(a_Data, a_Root, kyCollision_SweptBounds(&a_Mins, &a_Maxs, a_Start, a_End), test);
    return test.Recorded();
}

int32_t kyCollision_BoxContents(const kyBSP* a_Data, int32_t a_Root, const kyVec3d& a_Mins,
                                const kyVec3d& a_Maxs, const kyVec3d& a_Pos)
{
    ContentsAt contents(a_Data, a_Mins, a_Maxs, a_Pos);
    kyCollision_Bounds bounds;
    kyVec3d_Add(&a_Pos, &a_Mins, &bounds.Mins);
    kyVec3d_Add(&a_Pos, &a_Maxs, &bounds.Maxs);
    WalkBounds(a_Data, a_Root, bounds, contents);
    return contents.Contents();
}
