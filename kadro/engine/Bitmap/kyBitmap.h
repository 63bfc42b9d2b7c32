#pragma once
// Bitmaps: the engine's images. A reference-counted picture in one pixel format with
// up to eight mip levels, an optional palette, colour key and alpha bitmap, and, while
// attached to a rendering driver, a texture in the driver. Pixels are reached through
// locks, which hand out views: bitmaps of their own that show one level each.

#include "Bitmap/kyBitmapTypes.h"
#include "Engine/kyDriver.h"

#include <cstdint>

struct kyVFile;

// Loads a "KyBm" file or an uncompressed Windows BMP file; null (logged) on failure.
kyBitmap* kyBitmap_CreateFromFile(kyVFile* a_File);
// An empty bitmap (no level allocated); a_MipCount 0 means 1.
kyBitmap* kyBitmap_CreateFromInfo(int a_Width, int a_Height, int a_MipCount, int a_Format);
// An empty bitmap with that information; the palette gets one more reference.
kyBitmap* kyBitmap_CreateFromInfoRecord(const kyBitmap_Info* a_Info);
bool kyBitmap_CreateRef(kyBitmap* a_Bitmap);
// Drops one reference: true, and the pointer cleared, only when the bitmap was freed.
// On a lock view it ends the lock.
bool kyBitmap_Destroy(kyBitmap** a_Bitmap);

// The driver format's information while attached, else the bitmap's own; a_Own (may
// be null) gets the bitmap's own.
bool kyBitmap_GetInfo(const kyBitmap* a_Bitmap, kyBitmap_Info* a_Info, kyBitmap_Info* a_Own);
int kyBitmap_Width(const kyBitmap* a_Bitmap);
int kyBitmap_Height(const kyBitmap* a_Bitmap);

// One view per level, a_First to a_Last, into a_Views.
bool kyBitmap_LockForWrite(kyBitmap* a_Bitmap, kyBitmap** a_Views, int a_First, int a_Last);
bool kyBitmap_LockForRead(kyBitmap* a_Bitmap, kyBitmap** a_Views, int a_First, int a_Last, int a_Format,
                          bool a_HasColorKey, uint32_t a_ColorKey);
bool kyBitmap_UnLock(kyBitmap* a_View);
bool kyBitmap_UnLockArray(kyBitmap** a_Views, int a_Count);
void* kyBitmap_GetBits(kyBitmap* a_View);

bool kyBitmap_RefreshMips(kyBitmap* a_Bitmap);
bool kyBitmap_ClearMips(kyBitmap* a_Bitmap);
bool kyBitmap_SetPreferredMipCount(kyBitmap* a_Bitmap, int a_Count);

bool kyBitmap_SetFormat(kyBitmap* a_Bitmap, int a_Format, bool a_HasColorKey, uint32_t a_ColorKey,
                        kyPalette* a_Palette);
bool kyBitmap_ConvertFormat(kyBitmap* a_Bitmap, int a_Format);
bool kyBitmap_SetColorKey(kyBitmap* a_Bitmap, bool a_HasColorKey, uint32_t a_ColorKey, bool a_OnlyIfUsed);

bool kyBitmap_SetPalette(kyBitmap* a_Bitmap, kyPalette* a_Palette);
// The driver palette while attached, else the bitmap's own; no reference is added.
kyPalette* kyBitmap_GetPalette(const kyBitmap* a_Bitmap);
bool kyBitmap_SetAlpha(kyBitmap* a_Bitmap, kyBitmap* a_Alpha);
kyBitmap* kyBitmap_GetAlpha(const kyBitmap* a_Bitmap);

// Copies a rectangle of level 0, converting the format; clipped to both bitmaps.
bool kyBitmap_Blit(kyBitmap* a_Source, int a_SourceX, int a_SourceY, kyBitmap* a_Target, int a_TargetX,
                   int a_TargetY, int a_Width, int a_Height);
bool kyBitmap_BlitBitmap(kyBitmap* a_Source, kyBitmap* a_Target);

// Driver textures. Flags are KY_DRIVER_PF_... bits.
bool kyBitmap_SetDriverFlags(kyBitmap* a_Bitmap, uint32_t a_Flags);
// Attaches to a_Driver (detaches with a null driver); a_Flags 0 keeps the stored flags.
bool kyBitmap_AttachToDriver(kyBitmap* a_Bitmap, kyDriverTable* a_Driver, uint32_t a_Flags);
bool kyBitmap_DetachDriver(kyBitmap* a_Bitmap, bool a_CopyBack);
kyDriver_THandle kyBitmap_GetDriverHandle(const kyBitmap* a_Bitmap);
bool kyBitmap_SetGamma(kyBitmap* a_Bitmap, bool a_Apply, float a_Gamma);
bool kyBitmap_SetDefaultGamma(kyBitmap* a_Bitmap, float a_Gamma);
// Applies the bitmap's gamma to its driver copy, or removes it with a_Undo.
bool kyBitmap_GammaCorrect(kyBitmap* a_Bitmap, bool a_Undo);

// Bitmaps alive, lock views included (tests).
int kyBitmap_GetLiveCount();
