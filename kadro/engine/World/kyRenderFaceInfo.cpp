/*
 * Fills the shared current-face record in two stages and picks the texture and lightmap that go
 * with a polygon. The plane part is written once per node, before the node's faces are drawn, and
 * the texture part once per face, shortly before its polygon is handed over.
 */
#include "World/kyRenderFaceInfo.h"

#include "Bitmap/kyBitmap.h"
#include "Camera/kyCamera.h"
#include "Engine/kyEngine.h"
#include "World/kyFaceInfo.h"
#include "World/kySurface.h"
#include "World/kySurfaceTables.h"

void kyRender_SetUpNodePlane(const kyPlane* a_Plane, const kyCamera* a_Camera)
{
    kyDriver_FaceInfo* face = kyWorld_GetFaceInfo();
    face->PlaneNormal = a_Plane->Normal;
    face->PlaneDist = a_Plane->Dist;
    // A normal is a direction, so it is only rotated. While a model is walked the camera sits in
    // the model's space, which keeps the result right there too.
    kyXForm3d_Rotate(kyCamera_GetViewXForm(a_Camera), &a_Plane->Normal, &face->CameraPlaneNormal);
}

void kyRender_SetUpFace(const KBSP_TexInfo& a_Info, const kySurface& a_Surface, kyDriver_TexInfo* a_TexInfo)
{
    kyDriver_FaceInfo* face = kyWorld_GetFaceInfo();
    face->VecU = a_Info.VecU;
    face->VecV = a_Info.VecV;
    face->ShiftU = a_Info.ShiftU;
    face->ShiftV = a_Info.ShiftV;
    // Otherwise the light fields keep an earlier face's values; kyRender_FaceLightmap gives null
    // for such a face.
    if (!(a_Info.Flags & KBSP_TEXINFO_NO_LIGHTMAP))
    {
        face->LightMinU = a_Surface.LInfo.MinU;
        face->LightMinV = a_Surface.LInfo.MinV;
        face->LightWidth16 = a_Surface.LInfo.Width * KY_SURFACE_LIGHTMAP_TEXEL;
        face->LightHeight16 = a_Surface.LInfo.Height * KY_SURFACE_LIGHTMAP_TEXEL;
    }
    *a_TexInfo = {a_Surface.ShiftU, a_Surface.ShiftV, a_Info.DrawScaleU, a_Info.DrawScaleV};
}

kyDriver_THandle kyRender_FaceTexture(const kyWorld_Tables* a_Tables, const KBSP_TexInfo& a_Info)
{
    return kyBitmap_GetDriverHandle(a_Tables->Bitmaps.Entries[a_Info.Texture].Bitmap);
}

kyDriver_LInfo* kyRender_FaceLightmap(const KBSP_TexInfo& a_Info, kySurface* a_Surface)
{
    if ((a_Info.Flags & KBSP_TEXINFO_NO_LIGHTMAP) || kyEngine_TestRenderFlags(KY_RENDERFLAG_RGBLIGHTING))
        return nullptr;
    return &a_Surface->LInfo;
}
