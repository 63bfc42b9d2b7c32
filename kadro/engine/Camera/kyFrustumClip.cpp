/*
 * Cuts a polygon against one plane and carries each point's attribute record along with its
 * position. A single template walks the edges, and a small carry type picked at compile time
 * decides which fields are copied for kept points and which are interpolated for new ones. The
 * exported functions differ only in the carry type they pass. No state is held between calls, so a
 * polygon can be cut by several planes by feeding the output arrays and count of one call into the
 * next.
 */
#include "Camera/kyFrustum.h"

namespace
{
float Lerp(float a_From, float a_To, float a_T)
{
    return a_From + a_T * (a_To - a_From);
}

// What each clip variant carries: how a kept point's record is copied and how a new
// point's record is made between two others.
struct CarryUV
{
    // Copies just U and V, so R, G, B and A of the output record keep whatever the caller's array
    // held; the other carry types copy the whole record here.
    static void Keep(const kyClipAttributes& a_In, kyClipAttributes& a_Out)
    {
        a_Out.U = a_In.U;
        a_Out.V = a_In.V;
    }
    static void Split(const kyClipAttributes& a_From, const kyClipAttributes& a_To, float a_T,
                      kyClipAttributes& a_Out)
    {
        a_Out.U = Lerp(a_From.U, a_To.U, a_T);
        a_Out.V = Lerp(a_From.V, a_To.V, a_T);
    }
};

struct CarryRGB
{
    static void Keep(const kyClipAttributes& a_In, kyClipAttributes& a_Out) { a_Out = a_In; }
    // A new point gets colour only. Its U, V and A stay as the output array held them, even though
    // kept points have those fields copied.
    static void Split(const kyClipAttributes& a_From, const kyClipAttributes& a_To, float a_T,
                      kyClipAttributes& a_Out)
    {
        a_Out.R = Lerp(a_From.R, a_To.R, a_T);
        a_Out.G = Lerp(a_From.G, a_To.G, a_T);
        a_Out.B = Lerp(a_From.B, a_To.B, a_T);
    }
};

struct CarryUVRGB
{
    static void Keep(const kyClipAttributes& a_In, kyClipAttributes& a_Out) { a_Out = a_In; }
    static void Split(const kyClipAttributes& a_From, const kyClipAttributes& a_To, float a_T,
                      kyClipAttributes& a_Out)
    {
        CarryUV::Split(a_From, a_To, a_T, a_Out);
        CarryRGB::Split(a_From, a_To, a_T, a_Out);
    }
};

struct CarryUVRGBA
{
    static void Keep(const kyClipAttributes& a_In, kyClipAttributes& a_Out) { a_Out = a_In; }
    static void Split(const kyClipAttributes& a_From, const kyClipAttributes& a_To, float a_T,
                      kyClipAttributes& a_Out)
    {
        CarryUVRGB::Split(a_From, a_To, a_T, a_Out);
        a_Out.A = Lerp(a_From.A, a_To.A, a_T);
    }
};

// Input and output arrays must not overlap: one input point can yield two output points, and point
// 0 is read again for the closing edge. A convex polygon gains at most one point, so the output
// arrays need room for a_Count + 1 entries.
template <typename Carry>
bool ClipToPlane(const kyPlane* a_Plane, const kyVec3d* a_InPoints, kyVec3d* a_OutPoints,
                 const kyClipAttributes* a_InAttributes, kyClipAttributes* a_OutAttributes, int a_Count,
                 int* a_OutCount)
{
    int out = 0;
    for (int i = 0; i < a_Count; ++i)
    {
        const int next = i + 1 == a_Count ? 0 : i + 1;
        const float distance = kyVec3d_DotProduct(&a_Plane->Normal, &a_InPoints[i]);
        const float nextDistance = kyVec3d_DotProduct(&a_Plane->Normal, &a_InPoints[next]);
        // A point lying exactly on the plane counts as inside and is kept.
        const bool inside = distance >= a_Plane->Dist;
        if (inside)
        {
            a_OutPoints[out] = a_InPoints[i];
            Carry::Keep(a_InAttributes[i], a_OutAttributes[out]);
            ++out;
        }
        // The two ends lie on different sides here, so their distances differ and the division
        // below cannot be by zero.
        if (inside != (nextDistance >= a_Plane->Dist))
        {
            // Fraction of the edge at which it meets the plane. With Dist 10 and distances 16 and
            // 8, t = (10 - 16) / (8 - 16) = 0.75. A kept point exactly on the plane whose
            // successor is outside gives t = 0, so the same position is written twice.
            const float t = (a_Plane->Dist - distance) / (nextDistance - distance);
            kyVec3d step;
            kyVec3d_Subtract(&a_InPoints[next], &a_InPoints[i], &step);
            kyVec3d_AddScaled(&a_InPoints[i], t, &step, &a_OutPoints[out]);
            Carry::Split(a_InAttributes[i], a_InAttributes[next], t, a_OutAttributes[out]);
            ++out;
        }
    }
    *a_OutCount = out;
    // The count is stored even when this is false; fewer than three points no longer enclose an
    // area.
    return out > 2;
}
} // namespace

bool kyFrustum_ClipToPlaneUV(const kyPlane* a_Plane, const kyVec3d* a_InPoints, kyVec3d* a_OutPoints,
                             const kyClipAttributes* a_InAttributes, kyClipAttributes* a_OutAttributes,
                             int a_Count, int* a_OutCount)
{
    return ClipToPlane<CarryUV>(a_Plane, a_InPoints, a_OutPoints, a_InAttributes, a_OutAttributes, a_Count,
                                a_OutCount);
}

// Alpha is not interpolated in this variant: kept points copy it, new points leave it unset.
bool kyFrustum_ClipToPlaneUVRGB(const kyPlane* a_Plane, const kyVec3d* a_InPoints, kyVec3d* a_OutPoints,
                                const kyClipAttributes* a_InAttributes, kyClipAttributes* a_OutAttributes,
                                int a_Count, int* a_OutCount)
{
    return ClipToPlane<CarryUVRGB>(a_Plane, a_InPoints, a_OutPoints, a_InAttributes, a_OutAttributes, a_Count,
                                   a_OutCount);
}

bool kyFrustum_ClipToPlaneUVRGBA(const kyPlane* a_Plane, const kyVec3d* a_InPoints, kyVec3d* a_OutPoints,
                                 const kyClipAttributes* a_InAttributes, kyClipAttributes* a_OutAttributes,
                                 int a_Count, int* a_OutCount)
{
    return ClipToPlane<CarryUVRGBA>(a_Plane, a_InPoints, a_OutPoints, a_InAttributes, a_OutAttributes,
                                    a_Count, a_OutCount);
}

bool kyFrustum_ClipToPlaneRGB(const kyPlane* a_Plane, const kyVec3d* a_InPoints, kyVec3d* a_OutPoints,
                              const kyClipAttributes* a_InAttributes, kyClipAttributes* a_OutAttributes,
                              int a_Count, int* a_OutCount)
{
    return ClipToPlane<CarryRGB>(a_Plane, a_InPoints, a_OutPoints, a_InAttributes, a_OutAttributes, a_Count,
                                 a_OutCount);
}
