#pragma once
// What the engine's sources share among themselves.

#include "Engine/kyEngineRecord.h"

// Driver textures (kyEngineTextures.cpp): the release before every re-upload and before
// shutdown, the attach after it, and the frame's check whether either is due.
bool kyEngine_ReleaseDriverState(kyEngine* a_Engine);
bool kyEngine_AttachDriverState(kyEngine* a_Engine);
bool kyEngine_PrepareFrame(kyEngine* a_Engine);
// A world's bitmaps and face lightmaps out of the running driver.
bool kyEngine_DetachWorld(kyEngine* a_Engine, kyWorld* a_World);
// Picks the driver's records for the texture kinds the engine creates itself.
void kyEngine_ChooseTextureFormats(kyEngine* a_Engine);
// A texture of one of those kinds in the running driver, with the palette or alpha
// handle its record needs (those parts are bare textures of their own kinds); null when
// a kind is missing or the driver refuses.
kyDriver_THandle kyEngine_CreateTexture(kyEngine* a_Engine, kyEngine_TextureKind a_Kind, int a_Width,
                                        int a_Height, int a_Mips);

// Worlds (kyEngineWorlds.cpp).
void kyEngine_RemoveAllWorlds(kyEngine* a_Engine);

// Gamma and fog (kyEngineGamma.cpp).
bool kyEngine_ApplyGamma(kyEngine* a_Engine);
bool kyEngine_PassFog(kyEngine* a_Engine);

// The built-in character set (kyEngineCharset.cpp).
bool kyEngine_LoadCharSet(kyEngine* a_Engine);
void kyEngine_FreeCharSet(kyEngine* a_Engine);

// Statistics (kyEngineStats.cpp): this frame's rate into the ring and the overlay lines.
void kyEngine_QueueFrameStats(kyEngine* a_Engine, float a_FramesPerSecond);
void kyEngine_ResetFrameRates();
