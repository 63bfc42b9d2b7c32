#include "World/kyMirror.h"

#include "Camera/kyCamera.h"
#include "Engine/kyEngineRecord.h"
#include "World/kyFaceInfo.h"
#include "World/kyRenderView.h"
#include "World/kyWorldRecord.h"
#include "World/kyWorldRender.h"

namespace
{
// The face's plane as seen from the side it looks to.
kyPlane FacingPlane(const kyBSP* a_Data, int32_t a_Face)
{
    const KBSP_Face& face = a_Data->Faces[a_Face];
    kyPlane plane = a_Data->Planes[face.PlaneNum];
    if (face.PlaneSide)
    {
        kyVec3d_Negate(&plane.Normal);
        plane.Dist = -plane.Dist;
    }
    return plane;
}
} // namespace

bool kyMirror_DrawView(kyRender_Walk* a_Walk, int32_t a_Face, const kyVec3d* a_Points, int a_Count)
{
    // The outline's planes through the eye, and the mirror's own plane so that nothing in
    // front of the mirror shows in it.
    kyFrustum frustum;
    if (!kyFrustum_SetFromPoly(&frustum, a_Points, a_Count, false) ||
        frustum.NumPlanes >= KY_FRUSTUM_MAX_PLANES - 1)
        return false;
    kyPlane_SetFromVerts(&frustum.Planes[frustum.NumPlanes++], &a_Points[2], &a_Points[1], &a_Points[0]);
    kyFrustum_SetUpCornerIndices(&frustum);

    kyRender_View& view = *a_Walk->View;
    // The view fills the face record for its own faces; the mirror face needs it back.
    const kyDriver_FaceInfo faceInfo = *kyWorld_GetFaceInfo();
    const kyPlane mirror = FacingPlane(view.World->BSP, a_Face);
    const kyXForm3d placement = *kyCamera_GetWorldXForm(view.Camera);
    kyXForm3d reflected;
    kyXForm3d_Mirror(&placement, &mirror.Normal, mirror.Dist, &reflected);
    kyCamera_SetWorldXForm(view.Camera, &reflected);

    kyRender_SetMirrorDepth(view.Depth + 1);
    ++kyWorld_GetRenderCounters()->MirrorViews;
    kyWorld_CallMirrorCallback();
    ++view.Engine->Counters.Mirrors;
    kyRender_DrawView(view.Engine, view.World, view.Camera, &frustum);
    kyRender_SetMirrorDepth(view.Depth);
    kyCamera_SetWorldXForm(view.Camera, &placement);
    *kyWorld_GetFaceInfo() = faceInfo;
    return true;
}
