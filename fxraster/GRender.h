#pragma once
// The drawing side of the driver: scene brackets, the three polygon operations,
// the Ctrl+F8 wireframe view and decals through the linear frame buffer.

#include "Engine/kyDriver.h"

kyDriver_Bool GLIDE_BeginScene(kyDriver_Bool a_Clear, kyDriver_Bool a_ClearDepth, const RECT* a_Clip);
kyDriver_Bool GLIDE_EndScene();
kyDriver_Bool GLIDE_BeginWorld();
kyDriver_Bool GLIDE_EndWorld();
kyDriver_Bool GLIDE_BeginMeshes();
kyDriver_Bool GLIDE_EndMeshes();
kyDriver_Bool GLIDE_BeginModels();

kyDriver_Bool GLIDE_RenderGouraudPoly(const kyTLVertex* a_Vertices, int32_t a_Count, uint32_t a_Flags);
kyDriver_Bool GLIDE_RenderWorldPoly(const kyTLVertex* a_Vertices, int32_t a_Count, kyDriver_THandle a_Texture,
                                    const kyDriver_TexInfo* a_TexInfo, kyDriver_LInfo* a_LInfo,
                                    uint32_t a_Flags);
kyDriver_Bool GLIDE_RenderMiscTexturePoly(const kyTLVertex* a_Vertices, int32_t a_Count,
                                          kyDriver_THandle a_Texture, uint32_t a_Flags);
kyDriver_Bool GLIDE_BlitDecal(kyDriver_THandle a_Texture, const RECT* a_Source, int32_t a_X, int32_t a_Y);

bool GRender_IsWireframe();
// For tests: wireframe off and its key latch released.
void GRender_ResetForTests();
