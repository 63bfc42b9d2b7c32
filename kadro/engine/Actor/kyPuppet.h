#pragma once
// Puppets: the per-world drawing state of an actor. Its materials with their bitmaps
// registered in the world, its lighting options, its alpha and a body instance that holds
// the skin under the current pose. Drawn in the main view as screen triangles, lit per
// vertex, back-face culled and clipped to the camera rectangle and a near depth, and in
// mirror views as world triangles clipped to the mirror's frustum.

#include "Engine/kyExtBox.h"
#include "Engine/kyVec3d.h"

struct kyBitmap;
struct kyBody;
struct kyCamera;
struct kyEngine;
struct kyFrustum;
struct kyPose;
struct kyPuppet;
struct kyWorld;

// A puppet for a_Body drawn in a_World: one material per body material, whose bitmaps
// are registered in the world. Null (engine error) when anything fails.
kyPuppet* kyPuppet_Create(kyBody* a_Body, kyWorld* a_World);
// Takes the material bitmaps out of the world, releases them and frees the puppet;
// clears the caller's pointer.
void kyPuppet_Destroy(kyPuppet** a_Puppet);

// The material's colour (0 to 255) and bitmap (null for none). False (engine error) for
// an index outside the body's materials or a bitmap the world refuses.
bool kyPuppet_SetMaterial(kyPuppet* a_Puppet, int a_Index, kyBitmap* a_Bitmap, float a_Red, float a_Green,
                          float a_Blue);
// 0 (clear) to 255 (opaque).
void kyPuppet_SetAlpha(kyPuppet* a_Puppet, float a_Alpha);

// Colours are 0 to 255. The fill-light normal is kept as given. The reference bone is a
// bone index, -1 for the root; the setter refuses (engine error) an index outside the
// body's bones.
void kyPuppet_GetLightingOptions(const kyPuppet* a_Puppet, bool* a_UseFillLight, kyVec3d* a_FillLightNormal,
                                 float* a_FillLightRed, float* a_FillLightGreen, float* a_FillLightBlue,
                                 float* a_AmbientLightRed, float* a_AmbientLightGreen,
                                 float* a_AmbientLightBlue, bool* a_UseAmbientLightFromFloor,
                                 int* a_MaximumDynamicLightsToUse, int* a_LightReferenceBoneIndex,
                                 bool* a_PerBoneLighting);
bool kyPuppet_SetLightingOptions(kyPuppet* a_Puppet, bool a_UseFillLight, const kyVec3d* a_FillLightNormal,
                                 float a_FillLightRed, float a_FillLightGreen, float a_FillLightBlue,
                                 float a_AmbientLightRed, float a_AmbientLightGreen, float a_AmbientLightBlue,
                                 bool a_UseAmbientLightFromFloor, int a_MaximumDynamicLightsToUse,
                                 int a_LightReferenceBoneIndex, bool a_PerBoneLighting);

// Draws the puppet in a_Pose for a_Camera. a_CullBox (world space, may be null) rejects
// the actor before its skin is transformed. A culled actor is a success; false (engine
// error) only when the geometry or the bone-lighting cache cannot be built.
bool kyPuppet_Render(kyPuppet* a_Puppet, kyPose* a_Pose, kyEngine* a_Engine, kyWorld* a_World,
                     kyCamera* a_Camera, const kyExtBox* a_CullBox);
// Draws the puppet in a mirror view: its world triangles clipped to a_Frustum (world
// space). a_Box is the pose's box in world space.
bool kyPuppet_RenderThroughFrustum(kyPuppet* a_Puppet, kyPose* a_Pose, const kyExtBox* a_Box,
                                   kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera,
                                   const kyFrustum* a_Frustum);

// Tests: the live-puppet count back to 0 and the bone-lighting cache freed.
void kyPuppet_ResetGlobals();
