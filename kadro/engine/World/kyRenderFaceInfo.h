#pragma once
// What goes to the driver with a world face: its texture, its texture record, its
// lightmap, and the current-face record whose address the driver holds.

#include "Engine/kyDriver.h"
#include "World/kyBSPRecord.h"

struct kyCamera;
struct kySurface;
struct kyWorld_Tables;

// A render flag the driver passes through: the polygon belongs to the blended faces drawn
// after the opaque world (mirrors, transparent faces, the sky).
constexpr uint32_t KY_RENDER_HINT_LATE = 0x2;

// The node's plane and its normal in camera space into the face record.
void kyRender_SetUpNodePlane(const kyPlane* a_Plane, const kyCamera* a_Camera);
// The face's texture axes and shift, and for a lightmapped face its lightmap's origin and
// size, into the face record; a_TexInfo gets the driver's texture record of the face.
void kyRender_SetUpFace(const KBSP_TexInfo& a_Info, const kySurface& a_Surface, kyDriver_TexInfo* a_TexInfo);
// The driver handle of the face's world bitmap.
kyDriver_THandle kyRender_FaceTexture(const kyWorld_Tables* a_Tables, const KBSP_TexInfo& a_Info);
// The lightmap record handed to the driver: the surface, or null for a face without a
// lightmap and in the RGB lighting mode.
kyDriver_LInfo* kyRender_FaceLightmap(const KBSP_TexInfo& a_Info, kySurface* a_Surface);
