// Bitmaps as driver textures: attaching with a chosen driver format, upload of the
// levels, the separate alpha texture, reading a newer driver copy back, detaching.
#include "Bitmap/kyBitmap.h"

#include "Bitmap/kyBitmapDriverFormat.h"
#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyBlit.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteCreate.h"
#include "Bitmap/kyPaletteRecord.h"
#include "Engine/kyPixelFormat.h"

#include <algorithm>
#include <bit>

namespace
{
// Upper limit for the levels of a driver texture, however many the bitmap has. The default flags
// apply when neither the caller nor the bitmap names any.
constexpr int MODULE_MaxDriverLevels = 4;
constexpr uint32_t MODULE_DefaultFlags = KY_DRIVER_PF_3DTEXTURE;

bool Refuse(const char* a_Text)
{
    KY_BITMAP_ERROR(KY_SOURCE_BITMAP, a_Text);
    return false;
}

// Flags as a texture may be created with; 0 when they are invalid.
uint32_t ValidFlags(uint32_t a_Flags)
{
    // A preferred texture is also a 3D texture, so the flag is added before the combinations are
    // tested.
    if (a_Flags & KY_DRIVER_PF_PREFERRED)
        a_Flags |= KY_DRIVER_PF_3DTEXTURE;
    // The colour key is not requested through the flags; kyBitmap_AttachToDriver passes it on as a
    // separate part of the format wish.
    a_Flags &= ~KY_DRIVER_PF_COLORKEY;
    if ((a_Flags & KY_DRIVER_PF_PREFERRED) && (a_Flags & (KY_DRIVER_PF_LIGHTMAP | KY_DRIVER_PF_PALETTE)))
        return 0;
    // At least one of the low 16 bits must remain. Higher bits alone do not make a valid request.
    return (a_Flags & 0xFFFF) ? a_Flags : 0;
}

// Driver level a_Level locked for the duration of a scope.
class DriverLevel
{
public:
    // Failure shows as null Bits(), which users must test before touching Info(). The information
    // is asked for per level, as each has its own size and stride.
    DriverLevel(kyBitmap* a_Bitmap, int a_Level) : m_Bitmap(a_Bitmap), m_Level(a_Level)
    {
        kyDriverTable* driver = a_Bitmap->Driver;
        kyDriver_THandleInfo level{};
        void* bits = nullptr;
        if (!driver->THandle_GetInfo(a_Bitmap->DriverHandle, a_Level, &level) ||
            !driver->THandle_Lock(a_Bitmap->DriverHandle, a_Level, &bits) || !bits)
        {
            KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap: cannot lock a driver level");
            return;
        }
        m_Info = kyBitmap_DriverLevelInfo(a_Bitmap, level);
        m_Bits = static_cast<uint8_t*>(bits);
    }
    ~DriverLevel()
    {
        // The driver and handle are read from the bitmap again here, so neither may change while a
        // DriverLevel is alive.
        if (m_Bits)
            m_Bitmap->Driver->THandle_UnLock(m_Bitmap->DriverHandle, m_Level);
    }
    // A copy would unlock the same level a second time.
    DriverLevel(const DriverLevel&) = delete;
    DriverLevel& operator=(const DriverLevel&) = delete;

    uint8_t* Bits() const { return m_Bits; }
    kyBitmap_Info& Info() { return m_Info; }

private:
    kyBitmap* m_Bitmap;
    int m_Level;
    kyBitmap_Info m_Info{};
    uint8_t* m_Bits = nullptr;
};

bool UsesSeparateAlpha(const kyBitmap* a_Bitmap)
{
    // A separate texture pays off only when the driver format holds at most one alpha bit. A
    // format with four alpha bits keeps the alpha in the main texture. The format is read from
    // DriverInfo, so TakeDriverFormat must have run before.
    return a_Bitmap->Alpha && (a_Bitmap->DriverFormatFlags & KY_DRIVER_PF_NEEDS_ALPHA_HANDLE) &&
           std::popcount(kyPixelFormat_GetAlphaMask(a_Bitmap->DriverInfo.Format)) <= 1;
}

bool UploadLevel(kyBitmap* a_Bitmap, int a_Level)
{
    kyBitmap* source = kyBitmap_LockOwnLevel(a_Bitmap, a_Level, !UsesSeparateAlpha(a_Bitmap));
    if (!source)
        return false;
    bool done = false;
    {
        // The inner scope ends the driver lock before the source view is unlocked and before a
        // failure is reported.
        DriverLevel target(a_Bitmap, a_Level);
        if (target.Bits())
        {
            // The driver may have made the level in another size, so only the part that both
            // levels have is converted.
            const int width = std::min(source->Info.Width, target.Info().Width);
            const int height = std::min(source->Info.Height, target.Info().Height);
            done = kyBitmap_BlitData(&source->Info, source->Data[0],
                                     UsesSeparateAlpha(a_Bitmap) ? nullptr : source, &target.Info(),
                                     target.Bits(), nullptr, width, height);
        }
    }
    kyBitmap_UnLock(source);
    return done || Refuse("kyBitmap upload: conversion into the driver format failed");
}

// Driver level a_Level made from the driver level below it.
bool MakeDriverLevel(kyBitmap* a_Bitmap, int a_Level)
{
    // Needs a_Level of at least 1 and pixels already present in the level before it. Working
    // between two driver levels means the bitmap needs no memory of its own for this level. Both
    // stay locked until the return value is computed.
    DriverLevel source(a_Bitmap, a_Level - 1);
    DriverLevel target(a_Bitmap, a_Level);
    return source.Bits() && target.Bits() &&
           kyBitmap_MakeMipData(source.Info(), source.Bits(), target.Info(), target.Bits(), 1);
}

bool GiveTexturePalette(kyBitmap* a_Bitmap)
{
    kyPalette* palette = a_Bitmap->DriverPalette;
    kyDriverTable* driver = a_Bitmap->Driver;
    // Nothing is to be done for a format without a palette, nor when the texture already has this
    // one, which spares a driver call on repeated uploads.
    if (!palette || driver->THandle_GetPalette(a_Bitmap->DriverHandle) == palette->Handle)
        return true;
    return driver->THandle_SetPalette(a_Bitmap->DriverHandle, palette->Handle) ||
           Refuse("kyBitmap upload: THandle_SetPalette failed");
}

bool AttachSeparateAlpha(kyBitmap* a_Bitmap)
{
    kyBitmap* alpha = a_Bitmap->Alpha;
    kyDriverTable* driver = a_Bitmap->Driver;
    // The alpha bitmap becomes a driver texture of its own, and its handle is then linked to the
    // main texture. If it is already on this driver the attach returns at once. With the added
    // flag, kyBitmap_ChooseDriverFormatFrom looks for alpha map formats and ignores the other
    // flags.
    if (kyBitmap_AttachToDriver(alpha, driver, a_Bitmap->DriverFlags | KY_DRIVER_PF_ALPHAMAP))
    {
        if (driver->THandle_GetAlpha(a_Bitmap->DriverHandle) == alpha->DriverHandle ||
            driver->THandle_SetAlpha(a_Bitmap->DriverHandle, alpha->DriverHandle))
            return true;
    }
    kyBitmap_DetachDriver(alpha, false);
    return Refuse("kyBitmap upload: separate alpha texture failed");
}

// Without a driver: every driver field cleared; the driver palette kept in memory as the
// bitmap's palette when it has none.
void ReleaseDriverSide(kyBitmap* a_Bitmap)
{
    // Must come before the driver palette is destroyed, since its entries are copied from there.
    if (a_Bitmap->DriverPalette && !a_Bitmap->Info.Palette)
    {
        kyPalette* own = kyPalette_Create(a_Bitmap->DriverPalette->Format, a_Bitmap->DriverPalette->Size);
        if (own && kyPalette_Copy(a_Bitmap->DriverPalette, own))
            kyBitmap_AssignPalette(&a_Bitmap->Info.Palette, own);
        kyPalette_Destroy(&own);
    }
    // The texture is destroyed while Driver still gives access to the function table, and before
    // the palette that it may be using.
    if (a_Bitmap->DriverHandle)
        a_Bitmap->Driver->THandle_Destroy(a_Bitmap->DriverHandle);
    kyPalette_Destroy(&a_Bitmap->DriverPalette);
    a_Bitmap->Driver = nullptr;
    a_Bitmap->DriverHandle = nullptr;
    a_Bitmap->DriverInfo = kyBitmap_Info{};
    a_Bitmap->DriverFormatFlags = 0;
    a_Bitmap->DriverCopyNewer = false;
}

// The driver format's information and palette after THandle_Create.
bool TakeDriverFormat(kyBitmap* a_Bitmap, int a_Levels)
{
    kyDriver_THandleInfo level{};
    if (!a_Bitmap->Driver->THandle_GetInfo(a_Bitmap->DriverHandle, 0, &level))
        return Refuse("kyBitmap_AttachToDriver: THandle_GetInfo failed");
    // Later decisions rest on what the driver reports for the created texture, not on the format
    // that was asked for.
    a_Bitmap->DriverFormatFlags = level.PixelFormat.Flags;
    a_Bitmap->DriverInfo = kyBitmap_Info{level.Width,
                                         level.Height,
                                         level.Stride,
                                         level.PixelFormat.PixelFormat,
                                         0,
                                         a_Levels - 1,
                                         level.HasColorKey ? 1 : 0,
                                         static_cast<uint32_t>(level.ColorKey),
                                         nullptr};
    if (!kyPixelFormat_IsPaletted(level.PixelFormat.PixelFormat))
        return true;
    // A true colour bitmap going into a palettised texture needs a palette to be mapped to, so one
    // is made from its pixels. A bitmap that already has a palette keeps it.
    if (!kyPixelFormat_IsPaletted(a_Bitmap->Info.Format) && !a_Bitmap->Info.Palette)
    {
        kyPalette* made = kyPalette_CreateForBitmap(a_Bitmap, true);
        kyBitmap_AssignPalette(&a_Bitmap->Info.Palette, made);
        kyPalette_Destroy(&made);
    }
    // The driver palette takes over the format of the bitmap's palette and has 256 entries even
    // when that one is smaller.
    const int format = a_Bitmap->Info.Palette ? a_Bitmap->Info.Palette->Format : KY_PIXELFORMAT_32BIT_XRGB;
    a_Bitmap->DriverPalette = kyPalette_CreateForDriver(a_Bitmap->Driver, format, 256);
    if (!a_Bitmap->DriverPalette)
        return false;
    // A colour key of the palette replaces the one reported for the texture level.
    if (a_Bitmap->DriverPalette->HasColorKey)
    {
        a_Bitmap->DriverInfo.HasColorKey = 1;
        a_Bitmap->DriverInfo.ColorKey = a_Bitmap->DriverPalette->ColorKey;
    }
    // This is the same pointer as DriverPalette without a reference of its own. ReleaseDriverSide
    // destroys the one and clears the other together.
    a_Bitmap->DriverInfo.Palette = a_Bitmap->DriverPalette;
    return true;
}
// A level needs at least one texel on its longer side: 2x2 has two levels, 1x1 one.
int LevelsOfSize(int a_Width, int a_Height)
{
    int levels = 1;
    // Follows the longer side, so 64x16 gives 7 levels: 64, 32, 16, 8, 4, 2 and 1.
    for (int side = std::max(a_Width, a_Height); side > 1; side >>= 1)
        ++levels;
    return levels;
}
} // namespace

bool kyBitmap_SetDriverFlags(kyBitmap* a_Bitmap, uint32_t a_Flags)
{
    if (!a_Bitmap)
        return false;
    // Only the stored value changes; a texture that exists keeps its format until the next attach.
    // Invalid flags are stored as 0, after which an attach without flags falls back to the
    // default.
    a_Bitmap->DriverFlags = ValidFlags(a_Flags);
    return a_Bitmap->DriverFlags != 0 || Refuse("kyBitmap_SetDriverFlags: invalid flags");
}

bool kyBitmap_AttachToDriver(kyBitmap* a_Bitmap, kyDriverTable* a_Driver, uint32_t a_Flags)
{
    if (!a_Bitmap || kyBitmap_IsView(a_Bitmap) || a_Bitmap->LockCount != 0 || a_Bitmap->DataOwner)
        return Refuse("kyBitmap_AttachToDriver: view, locked bitmap or shared data");
    // Already on this driver: a_Flags is neither compared nor stored, and nothing is uploaded
    // again.
    if (a_Bitmap->Driver && a_Bitmap->Driver == a_Driver)
        return true;
    // Changing drivers, or passing null, first brings newer driver pixels back. If that fails the
    // bitmap stays attached where it was.
    if (a_Bitmap->Driver && !kyBitmap_DetachDriver(a_Bitmap, true))
        return false;
    // The caller's flags come first, then the stored ones, then the default.
    const uint32_t flags =
        ValidFlags(a_Flags ? a_Flags : (a_Bitmap->DriverFlags ? a_Bitmap->DriverFlags : MODULE_DefaultFlags));
    if (!flags)
        return Refuse("kyBitmap_AttachToDriver: invalid flags");
    // Stored before the test for a driver, so a call with null both detaches and sets the flags
    // for a later attach.
    a_Bitmap->DriverFlags = flags;
    if (!a_Driver)
        return true;

    const kyBitmap_Info& info = a_Bitmap->Info;
    // A 256x256 bitmap with six levels gets min(6, 4, 9) = 4 driver levels, while a 2x2 one gets 2
    // however many are preferred.
    const int levels = std::min({std::max(a_Bitmap->PreferredMipCount, info.MaximumMip + 1),
                                 MODULE_MaxDriverLevels, LevelsOfSize(info.Width, info.Height)});
    // A palettised bitmap carries alpha through its palette entries, so the palette's format
    // decides here.
    const bool paletteAlpha = kyPixelFormat_IsPaletted(info.Format) && info.Palette &&
                              kyPixelFormat_HasAlphaLevels(info.Palette->Format);
    const kyBitmap_DriverFormatWish wish{info.Format, info.HasColorKey != 0,
                                         a_Bitmap->Alpha || kyPixelFormat_HasAlphaLevels(info.Format) ||
                                             paletteAlpha,
                                         a_Bitmap->Alpha != nullptr, flags};
    kyDriver_PixelFormat chosen{};
    if (!kyBitmap_ChooseDriverFormat(a_Driver, wish, &chosen))
        return false;
    kyDriver_THandle handle = a_Driver->THandle_Create(info.Width, info.Height, levels, &chosen);
    if (!handle)
        return Refuse("kyBitmap_AttachToDriver: THandle_Create failed");
    // From here on a failure has to go through ReleaseDriverSide, which frees the texture and
    // resets the driver fields.
    a_Bitmap->Driver = a_Driver;
    a_Bitmap->DriverHandle = handle;
    // The order matters: the upload takes the number of levels, the alpha decision and the palette
    // from what TakeDriverFormat stores.
    if (!TakeDriverFormat(a_Bitmap, levels) || !kyBitmap_Upload(a_Bitmap))
    {
        ReleaseDriverSide(a_Bitmap);
        return Refuse("kyBitmap_AttachToDriver: upload failed");
    }
    return true;
}

bool kyBitmap_Upload(kyBitmap* a_Bitmap)
{
    // A negative count means a write lock, during which the pixels may still change. Read locks do
    // not hinder an upload.
    if (a_Bitmap->LockCount < 0 || !a_Bitmap->DriverHandle)
        return Refuse("kyBitmap upload: write-locked or not attached");
    const kyBitmap_Info& info = a_Bitmap->Info;
    bool filled = false; // the driver level below holds pixels
    for (int level = 0; level <= a_Bitmap->DriverInfo.MaximumMip; ++level)
    {
        // Levels with own pixels are converted and later gaps are filled from the level before.
        // With own levels 0 and 1 and four driver levels, 2 is made from 1 and 3 from 2. A gap
        // before the first own level is left alone, so a bitmap without any pixels can be
        // attached.
        if (level <= info.MaximumMip && a_Bitmap->Data[level])
        {
            if (!UploadLevel(a_Bitmap, level))
                return false;
            filled = true;
        }
        else if (filled && !MakeDriverLevel(a_Bitmap, level))
            return Refuse("kyBitmap upload: cannot make a driver level");
    }
    if (!GiveTexturePalette(a_Bitmap))
        return false;
    if (UsesSeparateAlpha(a_Bitmap) && !AttachSeparateAlpha(a_Bitmap))
        return false;
    // The levels just written hold uncorrected pixels, so the wanted gamma becomes the one in
    // effect and is applied at the end. Both copies now show the same picture, which leaves
    // nothing to read back.
    a_Bitmap->GammaInEffect = a_Bitmap->GammaWanted;
    a_Bitmap->DriverCopyNewer = false;
    return kyBitmap_GammaCorrect(a_Bitmap, false);
}

bool kyBitmap_ReadBack(kyBitmap* a_Bitmap)
{
    if (!a_Bitmap->DriverCopyNewer)
        return true;
    // Gamma is taken off first so that the bitmap's own pixels do not receive corrected values. It
    // is applied again after the level loop, whether or not the conversion worked.
    if (!kyBitmap_GammaCorrect(a_Bitmap, true))
        return false;
    if (a_Bitmap->DriverPalette)
    {
        if (!a_Bitmap->Info.Palette)
        {
            kyPalette* own = kyPalette_Create(a_Bitmap->DriverPalette->Format, a_Bitmap->DriverPalette->Size);
            kyBitmap_AssignPalette(&a_Bitmap->Info.Palette, own);
            kyPalette_Destroy(&own);
        }
        if (!kyPalette_Copy(a_Bitmap->DriverPalette, a_Bitmap->Info.Palette))
            return Refuse("kyBitmap read back: cannot copy the driver palette");
    }
    // Only levels present on both sides can be copied, and those without own memory are passed
    // over. The loop ends at the first failure.
    const int last = std::min(a_Bitmap->DriverInfo.MaximumMip, a_Bitmap->Info.MaximumMip);
    bool done = true;
    for (int level = 0; level <= last && done; ++level)
    {
        if (!a_Bitmap->Data[level])
            continue;
        DriverLevel source(a_Bitmap, level);
        kyBitmap_Info target = kyBitmap_LevelInfo(a_Bitmap->Info, level);
        done = source.Bits() &&
               kyBitmap_BlitData(&source.Info(), source.Bits(), nullptr, &target, a_Bitmap->Data[level],
                                 nullptr, std::min(source.Info().Width, target.Width),
                                 std::min(source.Info().Height, target.Height));
        a_Bitmap->LevelWritten[level] = a_Bitmap->LevelWritten[level] || done;
    }
    // After a failure the driver copy still counts as newer, so a later call tries again.
    if (done)
        a_Bitmap->DriverCopyNewer = false;
    kyBitmap_GammaCorrect(a_Bitmap, false);
    return done || Refuse("kyBitmap read back: conversion failed");
}

bool kyBitmap_DetachDriver(kyBitmap* a_Bitmap, bool a_CopyBack)
{
    if (!a_Bitmap || kyBitmap_IsView(a_Bitmap) || a_Bitmap->LockCount != 0)
        return Refuse("kyBitmap_DetachDriver: view or locked bitmap");
    if (!a_Bitmap->Driver)
        return true;
    // A bitmap with further references is read back even when the caller does not ask for it,
    // because the other holders still need the current pixels. If reading back fails, the bitmap
    // stays attached.
    if ((a_CopyBack || a_Bitmap->RefCount > 1) && !kyBitmap_ReadBack(a_Bitmap))
        return false;
    ReleaseDriverSide(a_Bitmap);
    // The alpha bitmap may hold a texture of its own from AttachSeparateAlpha. Its result does not
    // affect the return value, as the main bitmap is already detached.
    if (a_Bitmap->Alpha && a_Bitmap->Alpha->Driver)
        kyBitmap_DetachDriver(a_Bitmap->Alpha, a_CopyBack);
    return true;
}

bool kyBitmap_ReattachToDriver(kyBitmap* a_Bitmap)
{
    // Detaching clears the Driver field, so it is remembered here. Passing flags 0 keeps the
    // stored ones, while the driver format is chosen anew from the bitmap's present information.
    // If attaching fails, the bitmap remains without a driver.
    kyDriverTable* driver = a_Bitmap->Driver;
    if (!driver)
        return true;
    return kyBitmap_DetachDriver(a_Bitmap, true) && kyBitmap_AttachToDriver(a_Bitmap, driver, 0);
}

kyDriver_THandle kyBitmap_GetDriverHandle(const kyBitmap* a_Bitmap)
{
    return (a_Bitmap && !kyBitmap_IsView(a_Bitmap)) ? a_Bitmap->DriverHandle : nullptr;
}

bool kyBitmap_SetGamma(kyBitmap* a_Bitmap, bool a_Apply, float a_Gamma)
{
    if (!a_Bitmap || kyBitmap_IsView(a_Bitmap))
        return Refuse("kyBitmap_SetGamma: not a bitmap");
    bool done = true;
    const float change = a_Gamma - a_Bitmap->GammaWanted;
    // Small changes are not worth a new upload: going from 1.0 to 1.05 is just stored, while 1.0
    // to 1.5 renews the driver copy.
    if (a_Apply && a_Bitmap->Driver && (change > 0.1f || change < -0.1f))
    {
        // Reading back must come before the fields change, while they still describe the gamma in
        // the driver copy. The upload then starts from uncorrected pixels, so corrections do not
        // add up.
        done = kyBitmap_ReadBack(a_Bitmap);
        a_Bitmap->GammaWanted = a_Bitmap->GammaInEffect = a_Gamma;
        done = done && kyBitmap_Upload(a_Bitmap);
    }
    else
        a_Bitmap->GammaWanted = a_Gamma;
    // From now on kyBitmap_SetDefaultGamma leaves this bitmap's gamma alone.
    a_Bitmap->GammaSet = true;
    return done;
}

bool kyBitmap_SetDefaultGamma(kyBitmap* a_Bitmap, float a_Gamma)
{
    if (!a_Bitmap || kyBitmap_IsView(a_Bitmap))
        return Refuse("kyBitmap_SetDefaultGamma: not a bitmap");
    if (!a_Bitmap->GammaSet)
    {
        // The former value is kept as the one in effect. The new default reaches the driver copy
        // with the next upload, which makes the wanted gamma the effective one.
        a_Bitmap->GammaInEffect = a_Bitmap->GammaWanted;
        a_Bitmap->GammaWanted = a_Gamma;
    }
    return true;
}

kyBitmap_Info kyBitmap_DriverLevelInfo(const kyBitmap* a_Bitmap, const kyDriver_THandleInfo& a_Level)
{
    // Describes one level by itself, so its highest mip index is 0. Size and stride are those of
    // the level, whereas the colour key and palette are shared by the whole texture.
    return kyBitmap_Info{a_Level.Width,
                         a_Level.Height,
                         a_Level.Stride,
                         a_Level.PixelFormat.PixelFormat,
                         0,
                         0,
                         a_Bitmap->DriverInfo.HasColorKey,
                         a_Bitmap->DriverInfo.ColorKey,
                         a_Bitmap->DriverPalette};
}
