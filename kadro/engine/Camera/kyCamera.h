#pragma once
// Engine cameras: a field of view, a screen rectangle, a depth scale, an optional far
// clip plane and a placement in the world; they turn camera-space points into screen
// points. Camera space looks along -Z with +X right and +Y up; screen Y grows downwards.

#include "Bitmap/kyBitmapTypes.h"
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

struct kyCamera;

// A camera with depth scale 0.5; null (logged) when out of memory. a_Rect is inclusive.
kyCamera* kyCamera_Create(float a_Fov, const kyRect* a_Rect);
void kyCamera_Destroy(kyCamera** a_Camera);
void kyCamera_SetFovAndRect(kyCamera* a_Camera, float a_Fov, const kyRect* a_Rect);
void kyCamera_SetZScale(kyCamera* a_Camera, float a_ZScale);
float kyCamera_GetZScale(const kyCamera* a_Camera);
void kyCamera_SetFarClipPlane(kyCamera* a_Camera, bool a_Enable, float a_Dist);
void kyCamera_GetFarClipPlane(const kyCamera* a_Camera, bool* a_Enable, float* a_Dist);
// The rectangle truncated back to integers.
void kyCamera_GetRect(const kyCamera* a_Camera, kyRect* a_Rect);
void kyCamera_GetWidthHeight(const kyCamera* a_Camera, float* a_Width, float* a_Height);
float kyCamera_GetScale(const kyCamera* a_Camera);

// Stores the camera-to-world transform, its inverse and the position.
bool kyCamera_SetWorldXForm(kyCamera* a_Camera, const kyXForm3d* a_XForm);
const kyXForm3d* kyCamera_GetWorldXForm(const kyCamera* a_Camera);
const kyXForm3d* kyCamera_GetViewXForm(const kyCamera* a_Camera);
const kyVec3d* kyCamera_GetPov(const kyCamera* a_Camera);
// The world-to-camera transform of a rigid camera-to-world transform.
bool kyCamera_BuildViewXForm(const kyXForm3d* a_WorldXForm, kyXForm3d* a_ViewXForm);

// A world point into camera space.
void kyCamera_Transform(const kyCamera* a_Camera, const kyVec3d* a_Point, kyVec3d* a_Out);
// Camera space to screen (X, Y in pixels, Z the depth times ZScale). Project and
// ProjectClamped raise a depth below 0.01 to 0.01; ProjectUnclamped only replaces a
// depth of 0, so points behind the camera mirror through the centre; ProjectClamped
// also holds the point inside the rectangle.
void kyCamera_Project(const kyCamera* a_Camera, const kyVec3d* a_Point, kyVec3d* a_Screen);
void kyCamera_ProjectUnclamped(const kyCamera* a_Camera, const kyVec3d* a_Point, kyVec3d* a_Screen);
void kyCamera_ProjectClamped(const kyCamera* a_Camera, const kyVec3d* a_Point, kyVec3d* a_Screen);

void kyCamera_GetViewAngleX(const kyCamera* a_Camera, float* a_Sin, float* a_Cos);
void kyCamera_GetViewAngleY(const kyCamera* a_Camera, float* a_Sin, float* a_Cos);

// Copies the projection into the camera fields of the world renderer's face record.
void kyCamera_SetUpEngineInfo(const kyCamera* a_Camera);
