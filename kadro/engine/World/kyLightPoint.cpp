// Lighting of world points: vertices lit by the dynamic lights, and a face's lightmap
// colour at a point on it.
#include "World/kyLightRecord.h"
#include "World/kySurface.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float MODULE_MaxChannel = 255.0f;

// Adds the light's share at a_Point to a_Out.
void AddLight(const kyLight& a_Light, const kyVec3d& a_Normal, const kyVec3d& a_Point,
              kyClipAttributes* a_Out)
{
    kyVec3d toLight;
    kyVec3d_Subtract(&a_Light.Pos, &a_Point, &toLight);
    const float distance = kyVec3d_Length(&toLight);
    // Written as a negation so that a NaN distance is rejected too. What passes has a radius above
    // zero, which the division below needs.
    if (!(distance < a_Light.Radius))
        return;
    // A light exactly at the point keeps a zero vector, so facing is 0 and it adds nothing.
    if (distance > 0.0f)
        kyVec3d_Scale(&toLight, 1.0f / distance, &toLight);
    const float facing = kyVec3d_DotProduct(&a_Normal, &toLight);
    // A negative value means the light is behind the face and would subtract colour.
    if (!(facing >= 0.0f))
        return;
    // Falls off linearly to zero at the radius. With radius 200, distance 50 and facing 0.5 the
    // share is 0.5 x 0.75 = 0.375, so a channel of 200 adds 75.
    const float share = facing * (1.0f - distance / a_Light.Radius);
    a_Out->R = std::min(a_Out->R + share * a_Light.Color.R, MODULE_MaxChannel);
    a_Out->G = std::min(a_Out->G + share * a_Light.Color.G, MODULE_MaxChannel);
    a_Out->B = std::min(a_Out->B + share * a_Light.Color.B, MODULE_MaxChannel);
}
} // namespace

void kyLight_LightVertices(const kyVec3d* a_Normal, const kyVec3d* a_Points, const kyClipAttributes* a_In,
                           kyClipAttributes* a_Out, int a_Count)
{
    const kyLight_WorldData* data = kyLight_GetWorldData(kyWorld_GetCurrentWorld());
    for (int i = 0; i < a_Count; ++i)
    {
        // Copied before any light is added: it carries U and V over and gives the base colour that
        // the lights add to, also when there is no world or light.
        a_Out[i] = a_In[i];
        // Saves a scan of all slots for every vertex when no light is active.
        if (!data || data->NumLights == 0)
            continue;
        for (const kyLight& light : data->Lights)
            if (light.Active)
                AddLight(light, *a_Normal, a_Points[i], &a_Out[i]);
    }
}

bool kyLight_SampleLightmap(const kySurface* a_Surface, const kyVec3d* a_Point, kyRGBA* a_Color)
{
    const kyDriver_LInfo& lightmap = a_Surface->LInfo;
    const kyWorld* world = kyWorld_GetCurrentWorld();
    // RGBLight[0] stays null until texels have been set up, and the TexInfo index must be checked
    // before it is used below.
    if (!(a_Surface->Flags & KY_SURFACE_LIGHTMAP) || !lightmap.RGBLight[0] || !world ||
        a_Surface->TexInfo < 0 || a_Surface->TexInfo >= world->BSP->NumTexInfo || lightmap.Width < 1 ||
        lightmap.Height < 1)
        return false;
    const KBSP_TexInfo& info = world->BSP->TexInfo[a_Surface->TexInfo];
    // The point's texture coordinates measured from the lightmap's corner, still in texture units
    // rather than texels.
    const float u = kyVec3d_DotProduct(a_Point, &info.VecU) + info.ShiftU - static_cast<float>(lightmap.MinU);
    const float v = kyVec3d_DotProduct(a_Point, &info.VecV) + info.ShiftV - static_cast<float>(lightmap.MinV);
    const float texel = KY_SURFACE_LIGHTMAP_TEXEL;
    // The negation also rejects NaN. The far edges count as inside.
    if (!(u >= 0.0f && v >= 0.0f && u <= lightmap.Width * texel && v <= lightmap.Height * texel))
        return false;
    // A point on the far edge would land one past the end: with 4 columns, u at 4 texels gives
    // column 4, which is held to 3.
    const int column = std::min(static_cast<int>(u / texel), lightmap.Width - 1);
    const int row = std::min(static_cast<int>(v / texel), lightmap.Height - 1);
    // Rows follow each other with three bytes a texel: at width 4, row 2 and column 1 are texel 9,
    // byte 27. The nearest lower texel is taken without blending.
    const uint8_t* rgb = lightmap.RGBLight[0] + (row * lightmap.Width + column) * 3;
    *a_Color = {static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]),
                MODULE_MaxChannel};
    return true;
}
