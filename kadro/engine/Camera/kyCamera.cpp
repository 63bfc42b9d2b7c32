/*
 * Keeps a camera's projection values and placement, and projects camera-space points to the
 * screen. kyCamera_SetFovAndRect derives the scale, centre and edge angles that the projections
 * and the frustum code read, while kyCamera_SetWorldXForm keeps the two transforms and the
 * position in step. A world point goes through kyCamera_Transform before one of the project
 * functions. kyCamera_SetUpEngineInfo copies the current state, so it has to be called again after
 * a camera change for the renderer's record to follow.
 */
#include "Camera/kyCamera.h"

#include "Camera/kyCameraRecord.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyFaceInfo.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float MODULE_MinFov = 0.0001f;
constexpr float MODULE_MinSize = 0.0001f;
constexpr float MODULE_MinDepth = 0.01f;

// Screen position of a camera-space point at depth a_Depth.
void ProjectAtDepth(const kyCamera* a_Camera, const kyVec3d* a_Point, float a_Depth, kyVec3d* a_Screen)
{
    // Callers must pass a nonzero depth. With Scale 320, centre 319.5, 239.5 and ZScale 0.5, the
    // point 1, 1, -2 has depth 2 and lands at 479.5, 79.5 with Z 1.
    const float scale = a_Camera->Scale / a_Depth;
    const float x = scale * a_Point->X + a_Camera->XCenter;
    const float y = a_Camera->YCenter - scale * a_Point->Y;
    kyVec3d_Set(a_Screen, x, y, a_Depth * a_Camera->ZScale);
}
} // namespace

kyCamera* kyCamera_Create(float a_Fov, const kyRect* a_Rect)
{
    // The cleared memory leaves the far clip plane off and the position at the origin.
    auto* camera = static_cast<kyCamera*>(kyRam_AllocateClear(sizeof(kyCamera)));
    if (!camera)
    {
        kyErrorLog_Add(-1, "", "Camera", __LINE__, "kyCamera_Create: out of memory", nullptr);
        return nullptr;
    }
    camera->ZScale = 0.5f;
    kyXForm3d_SetIdentity(&camera->ViewXForm);
    kyXForm3d_SetIdentity(&camera->WorldXForm);
    kyCamera_SetFovAndRect(camera, a_Fov, a_Rect);
    return camera;
}

void kyCamera_Destroy(kyCamera** a_Camera)
{
    kyRam_Free(*a_Camera);
    *a_Camera = nullptr;
}

void kyCamera_SetFovAndRect(kyCamera* a_Camera, float a_Fov, const kyRect* a_Rect)
{
    // Both edges belong to the rectangle, so 0 to 639 is 640 wide.
    a_Camera->Width = static_cast<float>(a_Rect->Right - a_Rect->Left + 1);
    a_Camera->Height = static_cast<float>(a_Rect->Bottom - a_Rect->Top + 1);
    // A field of view within 0.0001 of zero on either side becomes +0.0001, which keeps the
    // divisions below finite.
    if (a_Fov > -MODULE_MinFov && a_Fov < MODULE_MinFov)
        a_Fov = MODULE_MinFov;
    a_Camera->Fov = a_Fov;

    // Only these local sizes are raised for an empty rectangle; the stored Width and Height keep
    // the real result.
    const float width = a_Camera->Width <= 0.0f ? MODULE_MinSize : a_Camera->Width;
    const float height = a_Camera->Height <= 0.0f ? MODULE_MinSize : a_Camera->Height;
    a_Camera->XScale = width / a_Fov;
    a_Camera->YScale = height / a_Fov;
    // The larger scale serves both axes, so pixels stay square. A 640 by 480 rectangle with Fov 2
    // gives 320 and 240, and Scale becomes 320.
    a_Camera->Scale = std::max(a_Camera->XScale, a_Camera->YScale);

    a_Camera->Left = static_cast<float>(a_Rect->Left);
    a_Camera->Right = static_cast<float>(a_Rect->Right);
    a_Camera->Top = static_cast<float>(a_Rect->Top);
    a_Camera->Bottom = static_cast<float>(a_Rect->Bottom);
    // The half pixel puts the centre between pixel centres: 640 columns from 0 give 319.5.
    a_Camera->XCenter = width * 0.5f + a_Camera->Left - 0.5f;
    a_Camera->YCenter = height * 0.5f + a_Camera->Top - 0.5f;

    // 90 degrees minus the half-angle between the view axis and the screen edges.
    const float xAngle = std::atan(2.0f * a_Camera->Scale / (a_Fov * a_Camera->XScale));
    // For 640 by 480 and Fov 2 the X angle is atan(1), 45 degrees, and the Y angle atan(640 /
    // 480), about 53.1 degrees, because the view is narrower vertically.
    const float yAngle = std::atan(2.0f * a_Camera->Scale / (a_Fov * a_Camera->YScale));
    a_Camera->XAngleSin = std::sin(xAngle);
    a_Camera->XAngleCos = std::cos(xAngle);
    a_Camera->YAngleSin = std::sin(yAngle);
    a_Camera->YAngleCos = std::cos(yAngle);
}

void kyCamera_SetZScale(kyCamera* a_Camera, float a_ZScale)
{
    a_Camera->ZScale = a_ZScale;
}

float kyCamera_GetZScale(const kyCamera* a_Camera)
{
    return a_Camera->ZScale;
}

// The distance is in depth-scaled units, as kyFrustum_SetFromCamera divides it by ZScale: 100 at
// ZScale 0.5 means a depth of 200.
void kyCamera_SetFarClipPlane(kyCamera* a_Camera, bool a_Enable, float a_Dist)
{
    a_Camera->FarClipEnable = a_Enable;
    a_Camera->FarClipDist = a_Dist;
}

void kyCamera_GetFarClipPlane(const kyCamera* a_Camera, bool* a_Enable, float* a_Dist)
{
    *a_Enable = a_Camera->FarClipEnable != 0;
    *a_Dist = a_Camera->FarClipDist;
}

void kyCamera_GetRect(const kyCamera* a_Camera, kyRect* a_Rect)
{
    a_Rect->Left = static_cast<int32_t>(a_Camera->Left);
    a_Rect->Right = static_cast<int32_t>(a_Camera->Right);
    a_Rect->Top = static_cast<int32_t>(a_Camera->Top);
    a_Rect->Bottom = static_cast<int32_t>(a_Camera->Bottom);
}

void kyCamera_GetWidthHeight(const kyCamera* a_Camera, float* a_Width, float* a_Height)
{
    *a_Width = a_Camera->Width;
    *a_Height = a_Camera->Height;
}

float kyCamera_GetScale(const kyCamera* a_Camera)
{
    return a_Camera->Scale;
}

bool kyCamera_SetWorldXForm(kyCamera* a_Camera, const kyXForm3d* a_XForm)
{
    a_Camera->WorldXForm = *a_XForm;
    kyXForm3d_GetInverse(a_XForm, &a_Camera->ViewXForm);
    a_Camera->Pov = a_XForm->Translation;
    return true;
}

const kyXForm3d* kyCamera_GetWorldXForm(const kyCamera* a_Camera)
{
    return &a_Camera->WorldXForm;
}

const kyXForm3d* kyCamera_GetViewXForm(const kyCamera* a_Camera)
{
    return &a_Camera->ViewXForm;
}

const kyVec3d* kyCamera_GetPov(const kyCamera* a_Camera)
{
    return &a_Camera->Pov;
}

// Transposing inverts the rotation only if it has no scale or shear. The negated position is then
// rotated into camera axes. The result is built in a local, so both arguments may be the same
// transform.
bool kyCamera_BuildViewXForm(const kyXForm3d* a_WorldXForm, kyXForm3d* a_ViewXForm)
{
    kyXForm3d view;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            view.Rotation[row][column] = a_WorldXForm->Rotation[column][row];
    kyVec3d negated = a_WorldXForm->Translation;
    kyVec3d_Negate(&negated);
    kyVec3d_SetZero(&view.Translation);
    kyXForm3d_Rotate(&view, &negated, &view.Translation);
    *a_ViewXForm = view;
    return true;
}

void kyCamera_Transform(const kyCamera* a_Camera, const kyVec3d* a_Point, kyVec3d* a_Out)
{
    kyXForm3d_Transform(&a_Camera->ViewXForm, a_Point, a_Out);
}

void kyCamera_Project(const kyCamera* a_Camera, const kyVec3d* a_Point, kyVec3d* a_Screen)
{
    // Z is negative in front of the camera, so negating it gives the depth.
    ProjectAtDepth(a_Camera, a_Point, std::max(-a_Point->Z, MODULE_MinDepth), a_Screen);
}

void kyCamera_ProjectUnclamped(const kyCamera* a_Camera, const kyVec3d* a_Point, kyVec3d* a_Screen)
{
    const float depth = -a_Point->Z;
    // Just the exact zero is replaced, to avoid dividing by it; tiny or negative depths go through
    // unchanged.
    ProjectAtDepth(a_Camera, a_Point, depth == 0.0f ? MODULE_MinDepth : depth, a_Screen);
}

void kyCamera_ProjectClamped(const kyCamera* a_Camera, const kyVec3d* a_Point, kyVec3d* a_Screen)
{
    kyCamera_Project(a_Camera, a_Point, a_Screen);
    // std::clamp requires its low bound not to exceed the high one, so an inverted rectangle
    // collapses to its left or top edge. Z stays as projected.
    a_Screen->X = std::clamp(a_Screen->X, a_Camera->Left, std::max(a_Camera->Left, a_Camera->Right));
    a_Screen->Y = std::clamp(a_Screen->Y, a_Camera->Top, std::max(a_Camera->Top, a_Camera->Bottom));
}

void kyCamera_GetViewAngleX(const kyCamera* a_Camera, float* a_Sin, float* a_Cos)
{
    *a_Sin = a_Camera->XAngleSin;
    *a_Cos = a_Camera->XAngleCos;
}

void kyCamera_GetViewAngleY(const kyCamera* a_Camera, float* a_Sin, float* a_Cos)
{
    *a_Sin = a_Camera->YAngleSin;
    *a_Cos = a_Camera->YAngleCos;
}

void kyCamera_SetUpEngineInfo(const kyCamera* a_Camera)
{
    kyDriver_FaceInfo* info = kyWorld_GetFaceInfo();
    info->ViewXForm = a_Camera->ViewXForm;
    // The position is only rotated; the full view transform would take it to the origin.
    kyXForm3d_Rotate(&a_Camera->ViewXForm, &a_Camera->Pov, &info->RotatedPov);
    info->XCenter = a_Camera->XCenter;
    info->YCenter = a_Camera->YCenter;
    // Points in front have negative Z, so the negated scale divided by Z equals Scale divided by
    // depth.
    info->XScale = -a_Camera->Scale;
    info->YScale = -a_Camera->Scale;
    info->InvXScale = 1.0f / -a_Camera->Scale;
    info->InvYScale = 1.0f / -a_Camera->Scale;
    info->ZScale = a_Camera->ZScale;
    info->Pov = a_Camera->Pov;
}
