#pragma once
// Surfaces: the runtime record of every face of a world, kept parallel to the faces, and
// the texture vertex of every vertex-index entry. A surface's head is the lightmap record
// that the driver receives with the face.

#include "Camera/kyFrustum.h"
#include "Engine/kyDriver.h"
#include "Engine/kyVec3d.h"

#include <cstddef>
#include <cstdint>

struct kyBSP;
struct kyWorld;

// Surface flags.
constexpr int32_t KY_SURFACE_TRANSPARENT = 0x1;
constexpr int32_t KY_SURFACE_STYLED = 0x2; // lit by a light style other than 0
constexpr int32_t KY_SURFACE_LIGHTMAP = 0x4;
constexpr int32_t KY_SURFACE_WAVES = 0x8;

// Lightmap texels lie this many texture units apart.
constexpr int KY_SURFACE_LIGHTMAP_TEXEL = 16;

struct kySurface
{
    kyDriver_LInfo LInfo; // Face is 0 for a surface without a lightmap
    kyVec3d AxisU;        // world step from one lightmap texel to the next
    kyVec3d AxisV;
    kyVec3d Origin; // world position of the first lightmap texel, one unit in front
    kyVec3d Mins;
    kyVec3d Maxs;
    int32_t VisFrame; // the world's VisFrame in which a visible leaf listed the face
    int32_t TexInfo;
    // Fixed-point steps (x 1024) of the dynamic-light loops: 16 and 1 texture units
    // in world units along each texture axis.
    int32_t StepU16, StepV16, StepU, StepV;
    float ShiftU, ShiftV; // the texture shift reduced by whole texture sizes
    int32_t NumStyles;
    int32_t DLightFrame;
    int32_t DLightBits;
    int32_t Flags;
};
static_assert(offsetof(kySurface, LInfo) == 0, "the driver's lightmap record heads the surface");

// A texture vertex: U and V of the corner in texture space and its colour. A is not used.
using kySurface_TexVert = kyClipAttributes;

// The surfaces of a world's faces and the texture vertices of its vertex indices.
struct kySurface_Set
{
    kySurface* Surfaces;
    int32_t NumSurfaces;
    kySurface_TexVert* TexVerts;
    int32_t NumTexVerts;
};

// Builds a_Set from the faces of a_Data, freeing what it held. False (logged) when a face's
// lightmap would be too large, a texture axis is too short for the light steps, texture
// coordinates are out of range or memory runs out.
bool kySurface_Build(const kyBSP* a_Data, kySurface_Set* a_Set);
void kySurface_Free(kySurface_Set* a_Set);
// Lightmap axes and origins of every surface from its face's plane and texture axes.
void kySurface_SetUpAxes(const kyBSP* a_Data, kySurface_Set* a_Set);
// Adds a line for the surface module to the engine error log and returns false.
bool kySurface_LogError(int a_Line, const char* a_Text);

// The surfaces of a world, one per face, and their count; null and 0 for a world without
// faces.
kySurface* kyWorld_GetSurfaces(kyWorld* a_World, int* a_Count);
// The texture vertices of a world, one per vertex-index entry, and their count.
kySurface_TexVert* kyWorld_GetTexVerts(kyWorld* a_World, int* a_Count);
