#pragma once
// The sky: a box of six textured squares centred on the viewer, turned about the sky's
// axis a little more every frame. A view keeps the sky faces that lie in its frustum; a
// world face with the sky flag is not drawn itself but shows the kept faces through it.

#include "Camera/kyFrustum.h"
#include "World/kyBSPRecord.h"

#include <cstdint>

struct kyCamera;
struct kyWorld;
struct kyRender_View;

// A sky square clipped by at most every plane of a frustum.
constexpr int KY_SKY_MAX_POINTS = 4 + KY_FRUSTUM_MAX_PLANES;
// Half the edge of the sky box.
constexpr float KY_SKY_EXTENT = 5000.0f;

// One sky face kept for a view, in camera space.
struct kySkyRender_Face
{
    int32_t Face; // 0 to 5: the sky texture it shows
    int32_t Count;
    kyVec3d Points[KY_SKY_MAX_POINTS];
    kyClipAttributes Attributes[KY_SKY_MAX_POINTS];
};

struct kySkyRender_Set
{
    int32_t Count;
    kySkyRender_Face Faces[KBSP_SKY_FACES];
};

// The sky faces with a texture that the camera sees through a_Frustum (camera space),
// turned by the sky's angle. The camera's transform is the same afterwards.
void kySkyRender_SetUp(kyWorld* a_World, kyCamera* a_Camera, const kyFrustum* a_Frustum,
                       kySkyRender_Set* a_Set);
// Draws the view's kept sky faces through a sky face of the world, given by its points in
// camera space.
void kySkyRender_DrawThrough(const kyRender_View* a_View, const kyVec3d* a_Points, int a_Count);
// The sky's turn in one rendered frame.
void kySkyRender_Advance(kyWorld* a_World);
