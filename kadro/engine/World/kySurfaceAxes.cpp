// Lightmap axes of the surfaces: where each lightmap texel lies in the world, for the
// fog maps that are sampled there.
#include "World/kyBSPRecord.h"
#include "World/kySurface.h"

namespace
{
// The world step that advances a texture coordinate along a_Axis by one while staying
// on the face's plane (a_Normal, seen along the texture normal a_TexNormal with cosine
// a_Cosine).
kyVec3d StepOnPlane(const kyVec3d& a_Axis, const kyVec3d& a_TexNormal, const kyVec3d& a_Normal,
                    float a_Cosine)
{
    kyVec3d step = {};
    kyVec3d_AddScaled(&a_Axis, -kyVec3d_DotProduct(&a_Axis, &a_Normal) / a_Cosine, &a_TexNormal, &step);
    kyVec3d_Scale(&step, 1.0f / kyVec3d_LengthSquared(&a_Axis), &step);
    return step;
}

void SetUpSurfaceAxes(const kyBSP* a_Data, int32_t a_FaceIndex, kySurface* a_Surface)
{
    const KBSP_Face& face = a_Data->Faces[a_FaceIndex];
    const KBSP_TexInfo& info = a_Data->TexInfo[face.TexInfo];
    kyPlane plane = a_Data->Planes[face.PlaneNum];
    if (face.PlaneSide)
    {
        kyVec3d_Negate(&plane.Normal);
        plane.Dist = -plane.Dist;
    }
    kyVec3d texNormal = {};
    kyVec3d_CrossProduct(&info.VecU, &info.VecV, &texNormal);
    kyVec3d_Normalize(&texNormal);
    float cosine = kyVec3d_DotProduct(&texNormal, &plane.Normal);
    if (cosine < 0)
    {
        kyVec3d_Negate(&texNormal);
        cosine = -cosine;
    }
    kyVec3d axisU = StepOnPlane(info.VecU, texNormal, plane.Normal, cosine);
    kyVec3d axisV = StepOnPlane(info.VecV, texNormal, plane.Normal, cosine);

    // The origin of texture space, moved along the texture normal to one unit in front
    // of the face.
    kyVec3d origin = {};
    kyVec3d_AddScaled(&origin, -info.VecU.Z, &axisU, &origin);
    kyVec3d_AddScaled(&origin, -info.VecV.Z, &axisV, &origin);
    const float inFront = -(kyVec3d_DotProduct(&origin, &plane.Normal) - plane.Dist - 1.0f) / cosine;
    kyVec3d_AddScaled(&origin, inFront, &texNormal, &origin);

    const kyDriver_LInfo& lightmap = a_Surface->LInfo;
    kyVec3d_AddScaled(&origin, static_cast<float>(lightmap.MinV), &axisV, &origin);
    kyVec3d_AddScaled(&origin, static_cast<float>(lightmap.MinU), &axisU, &origin);
    a_Surface->Origin = origin;
    kyVec3d_Scale(&axisU, KY_SURFACE_LIGHTMAP_TEXEL, &a_Surface->AxisU);
    kyVec3d_Scale(&axisV, KY_SURFACE_LIGHTMAP_TEXEL, &a_Surface->AxisV);
}
} // namespace

void kySurface_SetUpAxes(const kyBSP* a_Data, kySurface_Set* a_Set)
{
    for (int32_t i = 0; i < a_Set->NumSurfaces; ++i)
        SetUpSurfaceAxes(a_Data, i, &a_Set->Surfaces[i]);
}
