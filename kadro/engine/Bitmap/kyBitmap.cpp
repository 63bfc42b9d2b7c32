// Bitmap records: creation, references, freeing, information and the alpha bitmap.
#include "Bitmap/kyBitmap.h"

#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteCreate.h"
#include "Engine/kyMemPool.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"

namespace
{
constexpr int MODULE_RecordsPerBlock = 100;

// Exists only while records live: the first record starts the module and freeing the last one
// stops it.
kyMemPool* MODULE_RecordPool = nullptr;
int MODULE_LiveCount = 0;

// Starts the record pool and the two palette parts. A failure stops what was already started, so
// that a later call can begin from nothing.
bool StartModule()
{
    MODULE_RecordPool = kyMemPool_Create(sizeof(kyBitmap), MODULE_RecordsPerBlock, MODULE_RecordsPerBlock);
    if (!MODULE_RecordPool)
        return false;
    if (!kyPalCreate_Start())
    {
        kyMemPool_Destroy(&MODULE_RecordPool);
        return false;
    }
    if (!kyPalInfo_Start())
    {
        kyPalCreate_Stop();
        kyMemPool_Destroy(&MODULE_RecordPool);
        return false;
    }
    return true;
}

void StopModule()
{
    kyPalInfo_Stop();
    kyPalCreate_Stop();
    kyMemPool_Destroy(&MODULE_RecordPool);
}

// Releases what a bitmap holds and its record.
void Release(kyBitmap* a_Bitmap)
{
    // The driver side goes first, while the bitmap's pixels, alpha and palettes are still there.
    if (a_Bitmap->Driver && !kyBitmap_IsView(a_Bitmap))
        kyBitmap_DetachDriver(a_Bitmap, false);
    // Pixel levels are freed only when they are the bitmap's own, not when another owner or a
    // driver view supplies them.
    if (!a_Bitmap->DataOwner && !a_Bitmap->DriverView)
        for (uint8_t* level : a_Bitmap->Data)
            kyRam_Free(level);
    // Drops one reference; an alpha that others hold lives on.
    if (a_Bitmap->Alpha)
        kyBitmap_Destroy(&a_Bitmap->Alpha);
    kyPalette_Destroy(&a_Bitmap->Info.Palette);
    kyPalette_Destroy(&a_Bitmap->DriverPalette);
    // Must come last: freeing the last record also stops the palette parts, so the palettes have
    // to be gone by then.
    kyBitmap_FreeRecord(a_Bitmap);
}
} // namespace

kyBitmap* kyBitmap_NewRecord()
{
    if (MODULE_LiveCount == 0 && !StartModule())
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap: out of memory for the record pool");
        return nullptr;
    }
    auto* bitmap = static_cast<kyBitmap*>(kyMemPool_Alloc(MODULE_RecordPool));
    if (!bitmap)
    {
        // No record is live, so the module was started by this very call. Left running, it would
        // be started a second time by the next one.
        if (MODULE_LiveCount == 0)
            StopModule();
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap: out of memory");
        return nullptr;
    }
    ++MODULE_LiveCount;
    bitmap->RefCount = 1;
    bitmap->PreferredMipCount = 1;
    bitmap->GammaInEffect = 1.0f;
    bitmap->GammaWanted = 1.0f;
    return bitmap;
}

// Gives back the record alone; what it holds has to be released before.
void kyBitmap_FreeRecord(kyBitmap* a_Bitmap)
{
    kyMemPool_Free(MODULE_RecordPool, a_Bitmap);
    if (--MODULE_LiveCount == 0)
        StopModule();
}

int kyBitmap_GetLiveCount()
{
    return MODULE_LiveCount;
}

// The slot owns one reference to its palette. The new reference is taken before the old one is
// dropped, and a null palette empties the slot.
void kyBitmap_AssignPalette(kyPalette** a_Slot, kyPalette* a_Palette)
{
    if (*a_Slot == a_Palette)
        return;
    if (a_Palette)
        kyPalette_CreateRef(a_Palette);
    kyPalette_Destroy(a_Slot);
    *a_Slot = a_Palette;
}

bool kyBitmap_LayoutAllowed(int a_Width, int a_Height, int a_Stride, int a_Format)
{
    const bool pixels = kyPixelFormat_IsValid(a_Format) && a_Format != KY_PIXELFORMAT_WAVELET;
    // An invalid or wavelet format gets 0 bytes here and so fails the test below. Stride counts
    // pixels, not bytes.
    const size_t bytes = pixels ? size_t(kyPixelFormat_BytesPerPixel(a_Format)) : 0;
    return bytes > 0 && a_Width > 0 && a_Height > 0 && a_Stride >= a_Width &&
           size_t(a_Stride) * size_t(a_Height) * bytes <= KY_BITMAP_MAX_LEVEL0_BYTES;
}

// Sizes are halved per level and rounded up, so a positive size never reaches 0: a width of 5
// becomes 3, 2 and 1 at levels 1 to 3. The palette pointer is copied without a reference.
kyBitmap_Info kyBitmap_LevelInfo(const kyBitmap_Info& a_Info, int a_Level)
{
    const int round = (1 << a_Level) - 1;
    kyBitmap_Info level = a_Info;
    level.Width = (a_Info.Width + round) >> a_Level;
    level.Height = (a_Info.Height + round) >> a_Level;
    level.Stride = (a_Info.Stride + round) >> a_Level;
    level.MinimumMip = level.MaximumMip = 0;
    return level;
}

// Counts whole rows with their padding: stride 5, height 3 and 2 bytes per pixel need 3 * 2 * 2 =
// 12 bytes at level 1.
size_t kyBitmap_LevelBytes(const kyBitmap_Info& a_Info, int a_Level)
{
    const kyBitmap_Info level = kyBitmap_LevelInfo(a_Info, a_Level);
    return size_t(kyPixelFormat_BytesPerPixel(a_Info.Format)) * size_t(level.Stride) * size_t(level.Height);
}

// Sets up the description only and allocates no pixels. A mip count of 0 means 1, and rows have no
// padding.
kyBitmap* kyBitmap_CreateFromInfo(int a_Width, int a_Height, int a_MipCount, int a_Format)
{
    const int mips = a_MipCount == 0 ? 1 : a_MipCount;
    if (mips < 1 || mips > KY_BITMAP_MAX_MIPS ||
        !kyBitmap_LayoutAllowed(a_Width, a_Height, a_Width, a_Format))
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap_CreateFromInfo: invalid size, mip count or format");
        return nullptr;
    }
    kyBitmap* bitmap = kyBitmap_NewRecord();
    if (!bitmap)
        return nullptr;
    bitmap->Info = kyBitmap_Info{a_Width, a_Height, a_Width, a_Format, 0, mips - 1, 0, 0, nullptr};
    bitmap->PreferredMipCount = mips;
    return bitmap;
}

kyBitmap* kyBitmap_CreateFromInfoRecord(const kyBitmap_Info* a_Info)
{
    if (!a_Info)
        return nullptr;
    kyBitmap_Info info = *a_Info;
    // A stride too small for the width, such as 0, is taken as rows without padding; the caller's
    // record is not changed.
    if (info.Stride < info.Width)
        info.Stride = info.Width;
    if (!kyBitmap_LayoutAllowed(info.Width, info.Height, info.Stride, info.Format) || info.MinimumMip < 0 ||
        info.MaximumMip < info.MinimumMip || info.MaximumMip >= KY_BITMAP_MAX_MIPS)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap_CreateFromInfoRecord: invalid information");
        return nullptr;
    }
    kyBitmap* bitmap = kyBitmap_NewRecord();
    if (!bitmap)
        return nullptr;
    // Cleared first, since AssignPalette does nothing when the slot already holds the same pointer
    // and the bitmap would then own no reference.
    info.Palette = nullptr;
    bitmap->Info = info;
    kyBitmap_AssignPalette(&bitmap->Info.Palette, a_Info->Palette);
    return bitmap;
}

bool kyBitmap_CreateRef(kyBitmap* a_Bitmap)
{
    if (!a_Bitmap || a_Bitmap->RefCount <= 0)
        return false;
    ++a_Bitmap->RefCount;
    return true;
}

// True when the bitmap was freed. While other references remain it returns false and leaves the
// caller's pointer set. A view is not counted down but unlocked, and the result is that of the
// unlock.
bool kyBitmap_Destroy(kyBitmap** a_Bitmap)
{
    if (!a_Bitmap || !*a_Bitmap)
        return false;
    kyBitmap* bitmap = *a_Bitmap;
    if (kyBitmap_IsView(bitmap))
    {
        *a_Bitmap = nullptr;
        return kyBitmap_UnLock(bitmap);
    }
    if (--bitmap->RefCount > 0)
        return false;
    *a_Bitmap = nullptr;
    Release(bitmap);
    return true;
}

bool kyBitmap_GetInfo(const kyBitmap* a_Bitmap, kyBitmap_Info* a_Info, kyBitmap_Info* a_Own)
{
    if (!a_Bitmap)
        return false;
    // With a driver attached, a_Info gets the driver's description, which may differ from the
    // bitmap's own in a_Own; a view reports its own in both.
    if (a_Info)
        *a_Info = (a_Bitmap->Driver && !kyBitmap_IsView(a_Bitmap)) ? a_Bitmap->DriverInfo : a_Bitmap->Info;
    if (a_Own)
        *a_Own = a_Bitmap->Info;
    return true;
}

int kyBitmap_Width(const kyBitmap* a_Bitmap)
{
    return a_Bitmap ? a_Bitmap->Info.Width : 0;
}

int kyBitmap_Height(const kyBitmap* a_Bitmap)
{
    return a_Bitmap ? a_Bitmap->Info.Height : 0;
}

bool kyBitmap_SetPreferredMipCount(kyBitmap* a_Bitmap, int a_Count)
{
    if (!a_Bitmap || kyBitmap_IsView(a_Bitmap) || a_Count < 0 || a_Count > KY_BITMAP_MAX_MIPS)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap_SetPreferredMipCount: invalid bitmap or count");
        return false;
    }
    a_Bitmap->PreferredMipCount = a_Count == 0 ? 1 : a_Count;
    // The driver texture has to be made again for the new count to take effect, and the result
    // tells whether that worked.
    return kyBitmap_ReattachToDriver(a_Bitmap);
}

bool kyBitmap_SetAlpha(kyBitmap* a_Bitmap, kyBitmap* a_Alpha)
{
    bool cycle = false;
    // Follows the chain of alphas from the new one. If B is already the alpha of A, giving A to B
    // is caught at the second step; bitmaps in a ring would hold each other's references and never
    // be freed.
    for (const kyBitmap* alpha = a_Alpha; alpha && !cycle; alpha = alpha->Alpha)
        cycle = alpha == a_Bitmap;
    if (!a_Bitmap || kyBitmap_IsView(a_Bitmap) || a_Bitmap->LockCount < 0 || cycle ||
        (a_Alpha && kyBitmap_IsView(a_Alpha)))
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap_SetAlpha: view, write-locked bitmap or alpha cycle");
        return false;
    }
    if (a_Alpha && a_Alpha == a_Bitmap->Alpha && a_Bitmap->LockCount == 0)
    {
        // The same alpha again keeps the driver format: the texture is refreshed in place,
        // where a new one would make the driver plan its texture memory afresh.
        return !a_Bitmap->DriverHandle || (kyBitmap_ReadBack(a_Bitmap) && kyBitmap_Upload(a_Bitmap));
    }
    // Referenced before the old alpha is let go: while the bitmap is locked for reading, the same
    // alpha can get here and might otherwise lose its last reference below.
    if (a_Alpha)
        kyBitmap_CreateRef(a_Alpha);
    if (a_Bitmap->Alpha)
    {
        // The old alpha leaves the driver even if others still hold it.
        if (a_Bitmap->Alpha->Driver)
            kyBitmap_DetachDriver(a_Bitmap->Alpha, false);
        kyBitmap_Destroy(&a_Bitmap->Alpha);
    }
    // Also replaces the old pointer that kyBitmap_Destroy leaves in place when references remain.
    a_Bitmap->Alpha = a_Alpha;
    return kyBitmap_ReattachToDriver(a_Bitmap);
}

// Adds no reference, so a caller that keeps the alpha has to take its own.
kyBitmap* kyBitmap_GetAlpha(const kyBitmap* a_Bitmap)
{
    return a_Bitmap ? a_Bitmap->Alpha : nullptr;
}
