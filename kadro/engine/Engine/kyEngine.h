#pragma once
// The engine object: the one way to the engine's output side. It finds the rendering
// drivers, starts one in a display mode, keeps the worlds and bitmaps that live in the
// driver's texture memory (uploading all of them again whenever that set changes),
// brackets every frame with the driver's scene calls, keeps gamma and fog, and draws a
// queue of debug texts with frame statistics in a built-in 8x14 character set.
//
// Every call that returns a flag or a handle logs its failures in the engine error log.

#include "Bitmap/kyBitmapTypes.h"
#include "Engine/kyDriver.h"
#include "Engine/kyDriverSystem.h"
#include "win32/Types.h"

#include <cstdint>

struct kyEngine;
struct kyWorld;
struct kyCamera;

// The only interface version kyEngine_Create accepts.
constexpr uint32_t KY_ENGINE_VERSION = 0x10003;

constexpr int KY_ENGINE_MAX_WORLDS = 8;
constexpr int KY_ENGINE_MAX_TEXTS = 40;
constexpr int KY_ENGINE_MAX_TEXT_LENGTH = 119;
constexpr int KY_ENGINE_WAVE_COUNT = 20;

// Bits of the process-wide render and debug flag mask.
constexpr uint32_t KY_RENDERFLAG_LIGHTMAPPED = 0x1;
constexpr uint32_t KY_RENDERFLAG_ACTORS = 0x2;
constexpr uint32_t KY_RENDERFLAG_MIRRORS = 0x4;
constexpr uint32_t KY_RENDERFLAG_TRANSLUCENT = 0x8;
constexpr uint32_t KY_RENDERFLAG_UNLIT = 0x10;
constexpr uint32_t KY_RENDERFLAG_USERPOLYS = 0x20;
constexpr uint32_t KY_RENDERFLAG_SHADOWS = 0x40;
constexpr uint32_t KY_RENDERFLAG_RGBLIGHTING = 0x80;

// What the renderers count in one frame; zeroed at every frame start.
struct kyEngine_FrameCounters
{
    int32_t Polys;         // (t) faces taken into a view
    int32_t PolysDrawn;    // (s) faces handed to the driver
    int32_t PolysRendered; // (r) the driver's count, copied at the frame end
    int32_t Translucent;
    int32_t Models;
    int32_t Mirrors;
    int32_t Actors;
    int32_t ActorPolys;
    int32_t DynamicLights;
    int32_t Fog;
    int32_t UserPolys1;
    int32_t UserPolys2;
    int32_t Lightmaps1;
    int32_t Lightmaps2;
};

// Lifetime and drivers.
kyEngine* kyEngine_Create(HWND a_Window, const char* a_AppName, const char* a_DriverFolder,
                          uint32_t a_Version);
void kyEngine_Free(kyEngine* a_Engine);
kyDriver_System* kyEngine_GetDriverSystem(kyEngine* a_Engine);
bool kyEngine_SetDriverAndMode(kyEngine* a_Engine, kyDriver* a_Driver, kyDriver_Mode* a_Mode);
// True when no driver runs afterwards.
bool kyEngine_ShutdownDriver(kyEngine* a_Engine);
bool kyEngine_Activate(kyEngine* a_Engine, bool a_Active);
// The running driver's table, or null.
kyDriverTable* kyEngine_GetDriver(const kyEngine* a_Engine);

// Worlds (at most KY_ENGINE_MAX_WORLDS different ones, each counted) and bitmaps that
// live in the driver's texture memory.
bool kyEngine_AddWorld(kyEngine* a_Engine, kyWorld* a_World);
bool kyEngine_RemoveWorld(kyEngine* a_Engine, kyWorld* a_World);
bool kyEngine_AddBitmap(kyEngine* a_Engine, kyBitmap* a_Bitmap);
bool kyEngine_RemoveBitmap(kyEngine* a_Engine, kyBitmap* a_Bitmap);

// Frames. a_Camera may be null: the scene is then not clipped to a rectangle.
bool kyEngine_BeginFrame(kyEngine* a_Engine, kyCamera* a_Camera, bool a_Clear);
bool kyEngine_RenderWorld(kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera);
bool kyEngine_EndFrame(kyEngine* a_Engine);
// Textured with the bitmap's driver texture, or Gouraud-shaded without a bitmap.
bool kyEngine_RenderPoly(kyEngine* a_Engine, const kyTLVertex* a_Vertices, int a_Count, kyBitmap* a_Bitmap,
                         uint32_t a_Flags);
// The rectangle of the bitmap (all of it for null) unscaled at (a_X, a_Y).
bool kyEngine_DrawBitmap(kyEngine* a_Engine, kyBitmap* a_Bitmap, const kyRect* a_Rect, int a_X, int a_Y);
bool kyEngine_ScreenShot(kyEngine* a_Engine, const char* a_FileName);

// Debug text: queued now, drawn at the frame end. False when the text is longer than
// KY_ENGINE_MAX_TEXT_LENGTH or the queue is full.
bool kyEngine_Printf(kyEngine* a_Engine, int a_X, int a_Y, const char* a_Format, ...)
    __attribute__((format(printf, 4, 5)));
// Draws the queue now and empties it.
bool kyEngine_DrawQueuedText(kyEngine* a_Engine);
bool kyEngine_ShowFrameStats(kyEngine* a_Engine, bool a_Show);
// Texture memory the driver touched this frame, in whole per cent of 2 MB.
int kyEngine_GetTextureUploadPercent(kyEngine* a_Engine);

// Gamma and fog.
bool kyEngine_SetGamma(kyEngine* a_Engine, float a_Gamma);
bool kyEngine_GetGamma(kyEngine* a_Engine, float* a_Gamma);
bool kyEngine_SetFog(kyEngine* a_Engine, bool a_Enable, float a_Red, float a_Green, float a_Blue,
                     float a_Start, float a_End);

// The renderers' side: the frame counters and the 20 wave values (50 to 255).
kyEngine_FrameCounters* kyEngine_GetFrameCounters(kyEngine* a_Engine);
int kyEngine_GetWave(const kyEngine* a_Engine, int a_Index);

// The process-wide render and debug flag mask; usable without an engine.
void kyEngine_SetRenderFlags(uint32_t a_Flags);
uint32_t kyEngine_GetRenderFlags();
uint32_t kyEngine_TestRenderFlags(uint32_t a_Mask);
// Clears the masked bits when any of them is set, else sets them all.
void kyEngine_ToggleRenderFlags(uint32_t a_Mask);
void kyEngine_EnableRenderFlags(uint32_t a_Mask);
void kyEngine_DisableRenderFlags(uint32_t a_Mask);

// Tests: the render flags back to 0 and the frame-rate ring emptied.
void kyEngine_ResetGlobals();
