#pragma once
// Surfaces: the runtime record of every face of a world, kept parallel to the faces.
// Its head is the lightmap record that the driver receives with the face.

#include "Engine/kyDriver.h"
#include "Engine/kyVec3d.h"

#include <cstddef>
#include <cstdint>

struct kyWorld;

// Surface flags.
constexpr int32_t KY_SURFACE_TRANSPARENT = 0x1;
constexpr int32_t KY_SURFACE_STYLED = 0x2;
constexpr int32_t KY_SURFACE_LIGHTMAP = 0x4;
constexpr int32_t KY_SURFACE_WAVES = 0x8;

struct kySurface
{
    kyDriver_LInfo LInfo;
    kyVec3d AxisU; // world step from one lightmap texel to the next
    kyVec3d AxisV;
    kyVec3d Origin; // world position of the first lightmap texel
    kyVec3d Mins;
    kyVec3d Maxs;
    int32_t VisFrame;
    int32_t TexInfo;
    int32_t StepU16, StepV16, StepU, StepV;
    float ShiftU, ShiftV;
    int32_t NumStyles;
    int32_t DLightFrame;
    int32_t DLightBits;
    int32_t Flags;
};
static_assert(offsetof(kySurface, LInfo) == 0, "the driver's lightmap record heads the surface");

// The surfaces of a world, one per face, and their count (0 for the empty world).
kySurface* kyWorld_GetSurfaces(kyWorld* a_World, int* a_Count);
