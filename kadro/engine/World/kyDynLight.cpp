// Dynamic lights: marking the faces each light may reach, and adding a light to a face's
// lightmap in fixed point.
#include "Engine/kyEngine.h"
#include "World/kyCollisionWalk.h"
#include "World/kyLightmap.h"
#include "World/kyLightRecord.h"
#include "World/kySurface.h"
#include "World/kyTrace.h"
#include "World/kyWorldRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Fixed-point distances carry 10 fraction bits.
constexpr int MODULE_FixedShift = 10;
// Reaches and positions are held to these so that the fixed-point sums cannot overflow:
// no level is that large.
constexpr float MODULE_MaxReach = 1 << 20;
constexpr float MODULE_MaxCoord = 1 << 30;
// A texel's sum at or above this is full light already.
constexpr int32_t MODULE_MaxAccum = 1 << 30;

int64_t TruncCoord(float a_Value)
{
    return std::isnan(a_Value) ? 0
                               : static_cast<int64_t>(std::clamp(a_Value, -MODULE_MaxCoord, MODULE_MaxCoord));
}

bool InWidenedBox(const kySurface& a_Surface, const kyVec3d& a_Point, float a_Radius)
{
    return a_Point.X >= a_Surface.Mins.X - a_Radius && a_Point.X <= a_Surface.Maxs.X + a_Radius &&
           a_Point.Y >= a_Surface.Mins.Y - a_Radius && a_Point.Y <= a_Surface.Maxs.Y + a_Radius &&
           a_Point.Z >= a_Surface.Mins.Z - a_Radius && a_Point.Z <= a_Surface.Maxs.Z + a_Radius;
}

struct MarkWalk
{
    const kyBSP* Data;
    kySurface* Surfaces;
    int32_t NumSurfaces;
    kyVec3d Point; // the light in the model's space
    float Radius;
    uint32_t Bit;
    int32_t Frame;

    void MarkFaces(const KBSP_Node& a_Node) const
    {
        for (int32_t i = a_Node.FirstFace; i < a_Node.FirstFace + a_Node.NumFaces; ++i)
        {
            if (i < 0 || i >= NumSurfaces || !InWidenedBox(Surfaces[i], Point, Radius))
                continue;
            kySurface& surface = Surfaces[i];
            if (surface.DLightFrame != Frame)
            {
                surface.DLightFrame = Frame;
                surface.DLightBits = 0;
            }
            surface.DLightBits = static_cast<int32_t>(static_cast<uint32_t>(surface.DLightBits) | Bit);
        }
    }

    // Both sides of every node whose plane lies within the radius; one side of the others.
    void Walk(int32_t a_Node) const
    {
        while (a_Node >= 0)
        {
            const KBSP_Node& node = Data->Nodes[a_Node];
            const float distance = kyPlane_PointDistance(&Data->Planes[node.PlaneNum], &Point);
            if (distance > Radius)
                a_Node = node.Children[0];
            else if (distance < -Radius)
                a_Node = node.Children[1];
            else
            {
                MarkFaces(node);
                Walk(node.Children[0]);
                a_Node = node.Children[1];
            }
        }
    }
};

// Whether the segment from the light to the texel at column a_U, row a_V is blocked.
bool Shadowed(const kyLight* a_Light, const kySurface& a_Surface, int32_t a_U, int32_t a_V)
{
    kyVec3d texel;
    kyVec3d_AddScaled(&a_Surface.Origin, static_cast<float>(a_U), &a_Surface.AxisU, &texel);
    kyVec3d_AddScaled(&texel, static_cast<float>(a_V), &a_Surface.AxisV, &texel);
    return kyTrace_RaySolid(&a_Light->Pos, &texel);
}
} // namespace

bool kyLight_SetupDynamicLights(kyWorld* a_World)
{
    kyLight_WorldData* data = a_World->Light;
    kyLightStyle_Update(data->Styles, KY_LIGHT_NUM_STYLES);
    MarkWalk walk = {};
    walk.Data = a_World->BSP;
    walk.Surfaces = kyWorld_GetSurfaces(a_World, &walk.NumSurfaces);
    walk.Frame = a_World->RenderFrame;
    if (!walk.Surfaces)
        return true;
    for (int j = 0; j < KY_LIGHT_MAX_DYNAMIC; ++j)
    {
        const kyLight& light = data->Lights[j];
        if (!light.Active)
            continue;
        walk.Radius = light.Radius;
        walk.Bit = 1u << j;
        for (int32_t m = 0; m < kyCollision_NumModels(a_World); ++m)
        {
            const kyWorld_Model* model = &a_World->Models[m];
            const int32_t root = kyCollision_ModelRoot(model);
            if (root < 0 || (m > 0 && model->VisFrame != a_World->RenderFrame))
                continue;
            walk.Point = kyCollision_ToModel(model, model->XForm, light.Pos);
            walk.Walk(root);
        }
    }
    return true;
}

bool kyDynLight_AddToLightmap(const kyLight* a_Light, const kyLightmap_Face& a_Face, int32_t* a_Accum)
{
    const float distance = kyPlane_PointDistance(a_Face.Plane, &a_Light->Pos);
    const float reach = a_Light->Radius - std::fabs(distance);
    if (!(reach > 0.0f))
        return false;
    const auto limit = static_cast<int64_t>(std::min(reach, MODULE_MaxReach));
    const kySurface& surface = *a_Face.Surface;
    const KBSP_TexInfo& info = *a_Face.TexInfo;

    const int64_t startU =
        (TruncCoord(kyVec3d_DotProduct(&a_Light->Pos, &info.VecU)) - surface.LInfo.MinU) * surface.StepU;
    int64_t v =
        (TruncCoord(kyVec3d_DotProduct(&a_Light->Pos, &info.VecV)) - surface.LInfo.MinV) * surface.StepV;
    // Held in locals: the texel sums could alias the light's fields.
    const int32_t color[3] = {a_Light->IntColor[0], a_Light->IntColor[1], a_Light->IntColor[2]};
    const bool castShadow = a_Light->CastShadow != 0;
    // The shadow rays test the face's world, which stays the trace module's only for this
    // light: a world freed later must not be reached through it.
    if (castShadow)
        kyTrace_SetWorld(a_Face.World);
    bool reached = false;
    for (int32_t row = 0; row < a_Face.Height; ++row, v -= surface.StepV16)
    {
        const int64_t b = std::abs(v >> MODULE_FixedShift);
        // The octagonal distance is at least the row's offset.
        if (b >= limit)
            continue;
        int32_t* texel = a_Accum + static_cast<ptrdiff_t>(row) * a_Face.Width * 3;
        int64_t u = startU;
        for (int32_t column = 0; column < a_Face.Width; ++column, u -= surface.StepU16, texel += 3)
        {
            const int64_t a = std::abs(u >> MODULE_FixedShift);
            const int64_t octagonal = b < a ? a + (b >> 1) : (a >> 1) + b;
            if (octagonal >= limit || (castShadow && Shadowed(a_Light, surface, column, row)))
                continue;
            const auto strength = static_cast<int32_t>(limit - octagonal);
            for (int c = 0; c < 3; ++c)
                texel[c] = std::min(texel[c] + strength * color[c], MODULE_MaxAccum);
            reached = true;
        }
    }
    if (castShadow)
        kyTrace_SetWorld(nullptr);
    return reached;
}
