// Rays through a model's tree. Both walks split the segment at every plane it crosses and
// visit the leaves in order along it, the near part first.
#include "Camera/kyPlane.h"
#include "World/kyBSPRecord.h"
#include "World/kyCollisionWalk.h"

namespace
{
kyVec3d Lerp(const kyVec3d& a_A, const kyVec3d& a_B, float a_F)
{
    return {a_A.X + a_F * (a_B.X - a_A.X), a_A.Y + a_F * (a_B.Y - a_A.Y), a_A.Z + a_F * (a_B.Z - a_A.Z)};
}

// A point of the segment with its fraction of the whole segment.
struct Point
{
    kyVec3d At;
    float Fraction;
};

// The first crossing from a leaf outside the mask into one inside it. Leaves are met in
// order along the ray; until an open leaf was met, masked leaves are where the ray
// started and do not count.
class RayWalk
{
public:
    RayWalk(const kyBSP* a_Data, int32_t a_Mask, kyCollision_Crossing* a_Crossing)
        : m_Data(a_Data), m_Mask(a_Mask), m_Crossing(a_Crossing)
    {
    }

    // True when the part A..B, or what follows its start, enters a masked leaf. The
    // nearest split above a masked leaf is where the ray entered it: the first one to see
    // the hit come from its far part records it.
    bool Walk(int32_t a_Child, const Point& a_A, const Point& a_B)
    {
        if (a_Child < 0)
        {
            if (m_Data->Leaves[-(a_Child + 1)].Contents & m_Mask)
                return m_SeenOpen;
            m_SeenOpen = true;
            return false;
        }
        const KBSP_Node& node = m_Data->Nodes[a_Child];
        const kyPlane& plane = m_Data->Planes[node.PlaneNum];
        const float da = kyPlane_PointDistance(&plane, &a_A.At);
        const float db = kyPlane_PointDistance(&plane, &a_B.At);
        if (da >= 0.0f && db >= 0.0f)
            return Walk(node.Children[0], a_A, a_B);
        if (da < 0.0f && db < 0.0f)
            return Walk(node.Children[1], a_A, a_B);
        const int32_t side = da < 0.0f ? 1 : 0;
        const float f = da / (da - db);
        const Point m = {Lerp(a_A.At, a_B.At, f), a_A.Fraction + f * (a_B.Fraction - a_A.Fraction)};
        if (Walk(node.Children[side], a_A, m))
            return true;
        if (!Walk(node.Children[1 - side], m, a_B))
            return false;
        if (!m_Recorded)
            Record(a_Child, node.PlaneNum, plane, side, m);
        return true;
    }

    bool Recorded() const { return m_Recorded; }

private:
    void Record(int32_t a_Node, int32_t a_PlaneNum, const kyPlane& a_Plane, int32_t a_Side, const Point& a_At)
    {
        m_Recorded = true;
        m_Crossing->Impact = a_At.At;
        m_Crossing->Normal = a_Plane.Normal;
        if (a_Side)
            kyVec3d_Negate(&m_Crossing->Normal);
        m_Crossing->Fraction = a_At.Fraction;
        m_Crossing->Node = a_Node;
        m_Crossing->PlaneNum = a_PlaneNum;
        m_Crossing->Side = a_Side;
    }

    const kyBSP* m_Data;
    int32_t m_Mask;
    kyCollision_Crossing* m_Crossing;
    bool m_SeenOpen = false;
    bool m_Recorded = false;
};

bool Touches(const kyBSP* a_Data, int32_t a_Child, const kyVec3d& a_A, const kyVec3d& a_B, int32_t a_Mask)
{
    while (a_Child >= 0)
    {
        const KBSP_Node& node = a_Data->Nodes[a_Child];
        const kyPlane& plane = a_Data->Planes[node.PlaneNum];
        const float da = kyPlane_PointDistance(&plane, &a_A);
        const float db = kyPlane_PointDistance(&plane, &a_B);
        if ((da >= 0.0f) != (db >= 0.0f))
        {
            const kyVec3d m = Lerp(a_A, a_B, da / (da - db));
            const int32_t side = da < 0.0f ? 1 : 0;
            return Touches(a_Data, node.Children[side], a_A, m, a_Mask) ||
                   Touches(a_Data, node.Children[1 - side], m, a_B, a_Mask);
        }
        a_Child = node.Children[da >= 0.0f ? 0 : 1];
    }
    return (a_Data->Leaves[-(a_Child + 1)].Contents & a_Mask) != 0;
}
} // namespace

bool kyCollision_RayWalk(const kyBSP* a_Data, int32_t a_Root, const kyVec3d& a_Start, const kyVec3d& a_End,
                         int32_t a_Mask, kyCollision_Crossing* a_Crossing)
{
    RayWalk walk(a_Data, a_Mask, a_Crossing);
    return walk.Walk(a_Root, {a_Start, 0.0f}, {a_End, 1.0f}) && walk.Recorded();
}

bool kyCollision_RayTouches(const kyBSP* a_Data, int32_t a_Root, const kyVec3d& a_Start, const kyVec3d& a_End,
                            int32_t a_Mask)
{
    return Touches(a_Data, a_Root, a_Start, a_End, a_Mask);
}
