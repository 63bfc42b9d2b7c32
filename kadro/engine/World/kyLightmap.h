#pragma once
// Building one face's lightmap: what the builders of its light and fog read, and the
// passes that add dynamic lights and fog lights to the accumulated texels (three ints a
// texel, R, G and B, x 256).

#include "Engine/kyVec3d.h"
#include "World/kyBSPRecord.h"

#include <cstdint>

struct kyFog;
struct kyLight;
struct kySurface;
struct kyWorld;

constexpr int KY_LIGHTMAP_MAX_TEXELS = KBSP_MAX_LIGHTMAP_SIZE * KBSP_MAX_LIGHTMAP_SIZE;

struct kyLightmap_Face
{
    kyWorld* World;
    const kySurface* Surface;
    const KBSP_TexInfo* TexInfo;
    const kyPlane* Plane;
    int32_t Width;
    int32_t Height;
};

// Adds the light where it reaches the face's texels (the octagonal distance in texture
// space below the light's reach in front of or behind the plane), skipping the texels a
// shadow-casting light cannot see. True when it reached a texel.
bool kyDynLight_AddToLightmap(const kyLight* a_Light, const kyLightmap_Face& a_Face, int32_t* a_Accum);

// The fog that the camera at a_Eye sees in front of each texel through the fog lights:
// the first one sets a_Accum, the others add to it. True when a texel was reached.
bool kyLightmapFog_Build(kyFog* const* a_Fogs, int a_Count, const kyVec3d& a_Eye,
                         const kyLightmap_Face& a_Face, int32_t* a_Accum);
