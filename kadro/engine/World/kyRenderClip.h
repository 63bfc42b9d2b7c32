#pragma once
// A polygon being clipped against frustum planes: two point buffers on the caller's
// stack that the clip functions swap between, so that drawing allocates nothing.

#include "Camera/kyFrustum.h"

#include <cstdint>

// A polygon is clipped while it has at most this many points; every plane may add one
// point to a convex polygon, and at most doubles any other, so the buffers never overrun.
constexpr int KY_RENDER_MAX_POINTS = 80;

using kyRender_ClipFn = bool (*)(const kyPlane* a_Plane, const kyVec3d* a_InPoints, kyVec3d* a_OutPoints,
                                 const kyClipAttributes* a_InAttributes, kyClipAttributes* a_OutAttributes,
                                 int a_Count, int* a_OutCount);

struct kyRender_Polygon
{
    int Count;
    int Buffer; // which of the two buffers holds the points
    kyVec3d PointBuffers[2][2 * KY_RENDER_MAX_POINTS];
    kyClipAttributes AttributeBuffers[2][2 * KY_RENDER_MAX_POINTS];

    kyVec3d* Points() { return PointBuffers[Buffer]; }
    kyClipAttributes* Attributes() { return AttributeBuffers[Buffer]; }
};

// Starts a polygon of a_Count points whose positions and attributes the caller then
// writes into Points() and Attributes(); false for more than KY_RENDER_MAX_POINTS.
bool kyRender_BeginPolygon(kyRender_Polygon* a_Polygon, int a_Count);
// Clips against every plane of a_Frustum whose bit is set in a_Mask, in order. False as
// soon as fewer than three points remain, or when the polygon outgrows the buffers.
bool kyRender_Clip(kyRender_Polygon* a_Polygon, const kyFrustum* a_Frustum, uint32_t a_Mask,
                   kyRender_ClipFn a_Clip);
