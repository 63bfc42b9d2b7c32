#pragma once
// Frustums: up to 32 clip planes built from a camera or from a polygon, moved into world
// space, with per-plane corner indices that test a box against a plane with two corner
// lookups. Polygons are clipped against one plane at a time, carrying per-point
// attributes, and projected into driver vertices. Nothing here allocates.

#include "Camera/kyPlane.h"
#include "Engine/kyDriver.h"

struct kyCamera;

constexpr int KY_FRUSTUM_MAX_PLANES = 32;

// A box as six floats: MinX, MinY, MinZ, MaxX, MaxY, MaxZ.
constexpr int KY_FRUSTUM_BOX_FLOATS = 6;

struct kyFrustum
{
    int NumPlanes;
    kyPlane Planes[KY_FRUSTUM_MAX_PLANES];
    // Per plane: the box coordinates of the corner farthest along the normal, then of
    // the opposite corner.
    int CornerIndex[KY_FRUSTUM_MAX_PLANES][KY_FRUSTUM_BOX_FLOATS];
    int* CornerLookup[KY_FRUSTUM_MAX_PLANES];
};

// The attributes a clipped point carries; each clip variant fills what its users read.
struct kyClipAttributes
{
    float U, V, R, G, B, A;
};

// Four side planes in camera space, and the far plane while it is on.
void kyFrustum_SetFromCamera(kyFrustum* a_Frustum, const kyCamera* a_Camera);
// One plane through the eye per edge of a camera-space polygon (edges shorter than 0.1
// on every axis give none); false, and the frustum unchanged, for 32 points or more.
bool kyFrustum_SetFromPoly(kyFrustum* a_Frustum, const kyVec3d* a_Points, int a_Count, bool a_Flip);
// The planes turned into world orientation (still through the origin), or moved into
// world space through the camera position and pushed out by 0.001. a_In may be a_Out.
void kyFrustum_RotateToWorldSpace(const kyFrustum* a_In, const kyCamera* a_Camera, kyFrustum* a_Out);
void kyFrustum_TransformToWorldSpace(const kyFrustum* a_In, const kyCamera* a_Camera, kyFrustum* a_Out);
void kyFrustum_SetUpCornerIndices(kyFrustum* a_Frustum);
// True when a sphere of a_Radius around the point is not wholly behind any plane.
bool kyFrustum_PointInside(const kyFrustum* a_Frustum, const kyVec3d* a_Point, float a_Radius);

// Clip a polygon against one plane; points on the plane count as inside. The result is
// whether more than two points remain. New points get interpolated U, V (UV); U, V, R,
// G, B (UVRGB); all six (UVRGBA); or R, G, B (RGB). Kept points copy what the variant
// carries (UV: U and V; the others the whole record).
bool kyFrustum_ClipToPlaneUV(const kyPlane* a_Plane, const kyVec3d* a_InPoints, kyVec3d* a_OutPoints,
                             const kyClipAttributes* a_InAttributes, kyClipAttributes* a_OutAttributes,
                             int a_Count, int* a_OutCount);
bool kyFrustum_ClipToPlaneUVRGB(const kyPlane* a_Plane, const kyVec3d* a_InPoints, kyVec3d* a_OutPoints,
                                const kyClipAttributes* a_InAttributes, kyClipAttributes* a_OutAttributes,
                                int a_Count, int* a_OutCount);
bool kyFrustum_ClipToPlaneUVRGBA(const kyPlane* a_Plane, const kyVec3d* a_InPoints, kyVec3d* a_OutPoints,
                                 const kyClipAttributes* a_InAttributes, kyClipAttributes* a_OutAttributes,
                                 int a_Count, int* a_OutCount);
bool kyFrustum_ClipToPlaneRGB(const kyPlane* a_Plane, const kyVec3d* a_InPoints, kyVec3d* a_OutPoints,
                              const kyClipAttributes* a_InAttributes, kyClipAttributes* a_OutAttributes,
                              int a_Count, int* a_OutCount);

// Camera-space points into driver vertices. UVRGB and UV project unclamped while the
// RGB-lighting render flag is set, clamped otherwise, and leave A (UVRGB) or R, G, B,
// A (UV) to the caller; UVRGBA projects clamped and copies all six attributes.
void kyFrustum_ProjectUVRGB(const kyVec3d* a_Points, const kyClipAttributes* a_Attributes,
                            kyTLVertex* a_Vertices, int a_Count, const kyCamera* a_Camera);
void kyFrustum_ProjectUV(const kyVec3d* a_Points, const kyClipAttributes* a_Attributes,
                         kyTLVertex* a_Vertices, int a_Count, const kyCamera* a_Camera);
void kyFrustum_ProjectUVRGBA(const kyVec3d* a_Points, const kyClipAttributes* a_Attributes,
                             kyTLVertex* a_Vertices, int a_Count, const kyCamera* a_Camera);
