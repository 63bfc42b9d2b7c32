#pragma once
// The bitmap record and the helpers the bitmap modules share.

#include "Bitmap/kyBitmap.h"

#include <cstddef>
#include <cstdint>

// The largest level 0 the engine makes, in bytes.
constexpr size_t KY_BITMAP_MAX_LEVEL0_BYTES = size_t{64} << 20;

struct kyBitmap
{
    int32_t RefCount;
    kyBitmap_Info Info;
    uint8_t* Data[KY_BITMAP_MAX_MIPS];
    bool LevelWritten[KY_BITMAP_MAX_MIPS];
    kyBitmap* Alpha; // one reference held

    // Locks: above 0 that many read views, below 0 that many write views.
    int32_t LockCount;
    // A view: its parent (one reference held) and the level it shows.
    kyBitmap* LockParent;
    int32_t LockLevel;
    kyBitmap* DataOwner; // a view that shows the parent's own level
    bool WriteView;
    bool DriverView;
    bool OwnWritesPending;    // a write through own views since the lock began
    bool DriverWritesPending; // a write through driver views since the lock began

    int32_t PreferredMipCount;

    // The driver side.
    kyBitmap_Info DriverInfo;
    kyPalette* DriverPalette;
    uint32_t DriverFlags;       // flags for the next attach
    uint32_t DriverFormatFlags; // flags of the driver format in use
    kyDriverTable* Driver;
    kyDriver_THandle DriverHandle;
    int32_t DriverLockLevel;
    bool DriverLockHeld;
    bool DriverCopyNewer;
    float GammaInEffect;
    float GammaWanted;
    bool GammaSet;
};

inline bool kyBitmap_IsView(const kyBitmap* a_Bitmap)
{
    return a_Bitmap->LockParent != nullptr;
}

// A valid pixel layout of a size the engine makes.
bool kyBitmap_LayoutAllowed(int a_Width, int a_Height, int a_Stride, int a_Format);

// Level a_Level of a bitmap: sizes and row length rounded up, key and palette kept,
// levels 0 to 0.
kyBitmap_Info kyBitmap_LevelInfo(const kyBitmap_Info& a_Info, int a_Level);
size_t kyBitmap_LevelBytes(const kyBitmap_Info& a_Info, int a_Level);

// A zeroed record with one reference; the module's pools live while records do.
kyBitmap* kyBitmap_NewRecord();
// Frees a bitmap whose last reference is gone.
void kyBitmap_FreeRecord(kyBitmap* a_Bitmap);

// Replaces a palette reference: one reference taken on a_Palette, the old released.
void kyBitmap_AssignPalette(kyPalette** a_Slot, kyPalette* a_Palette);

// Makes level a_Level from the nearest existing level below it; false when there is
// none or the step cannot be made.
bool kyBitmap_MakeLevel(kyBitmap* a_Bitmap, int a_Level);
// Builds a_TargetInfo's level from a_SourceInfo's, a_Step levels larger.
bool kyBitmap_MakeMipData(const kyBitmap_Info& a_SourceInfo, const uint8_t* a_Source,
                          const kyBitmap_Info& a_TargetInfo, uint8_t* a_Target, int a_Step);

// A read view of one of the bitmap's own levels (never a driver view), with the alpha
// bitmap's level as its alpha view when a_WithAlpha is set.
kyBitmap* kyBitmap_LockOwnLevel(kyBitmap* a_Bitmap, int a_Level, bool a_WithAlpha);

// Driver side, used by locks, conversion and freeing.
bool kyBitmap_Upload(kyBitmap* a_Bitmap);
bool kyBitmap_ReadBack(kyBitmap* a_Bitmap);
// A level of the driver texture as the blit sees it, with the driver format's key and palette.
kyBitmap_Info kyBitmap_DriverLevelInfo(const kyBitmap* a_Bitmap, const kyDriver_THandleInfo& a_Level);
// Detaches and attaches again with the same driver and flags, when attached.
bool kyBitmap_ReattachToDriver(kyBitmap* a_Bitmap);
