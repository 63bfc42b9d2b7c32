// The pixel operations of the framework's bitmaps: filling and copying onto textures.
#include "ZephBitmap.h"

#include "WexAssert.h"
#include "ZephTextureAnimationBackup.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyPixelFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace
{
// One axis of a copy: where it starts in the target and the source, and how far it goes.
struct SCopySpan
{
    int Target;
    int Source;
    int Size; // 0 or less: nothing to copy
};

// The overlap of both bitmaps along one axis, starting inside both; a maximum of 0 does
// not limit. In 64 bits, since the positions may come from level data.
SCopySpan CopySpan(int64_t a_Target, int64_t a_Source, int a_TargetSize, int a_SourceSize, int a_Max)
{
    if (a_Target < 0)
    {
        a_Source -= a_Target;
        a_Target = 0;
    }
    if (a_Source < 0)
    {
        a_Target -= a_Source;
        a_Source = 0;
    }
    int64_t size = std::min(a_TargetSize - a_Target, a_SourceSize - a_Source);
    if (a_Max != 0)
        size = std::min<int64_t>(size, a_Max);
    if (size <= 0)
        return {0, 0, 0};
    return {static_cast<int>(a_Target), static_cast<int>(a_Source), static_cast<int>(size)};
}
} // namespace

bool ZephFillBitmap(kyBitmap* a_Bitmap, float a_Red, float a_Green, float a_Blue, float a_Alpha)
{
    kyBitmap_Info info{};
    bool res = kyBitmap_GetInfo(a_Bitmap, &info, nullptr);
    WEXASSERT_MSG(res, "Couldn't get bitmap info.");
    const int format = info.Format;
    res = kyBitmap_SetFormat(a_Bitmap, KY_PIXELFORMAT_16BIT_565_RGB, false, 0, nullptr);
    WEXASSERT_MSG(res, "Couldn't change format.");
    kyBitmap* locked = nullptr;
    res = kyBitmap_LockForWrite(a_Bitmap, &locked, 0, 0);
    WEXASSERT_MSG(res, "Couldn't lock bitmap.");
    kyBitmap_Info lockedInfo{};
    res = kyBitmap_GetInfo(locked, &lockedInfo, nullptr);
    WEXASSERT_MSG(res, "Couldn't get bitmap info.");
    auto* bits = static_cast<uint8_t*>(kyBitmap_GetBits(locked));
    WEXASSERT_MSG(bits, "Couldn't get bits.");

    // One pixel made by the format, copied to every other.
    const size_t bytesPerPixel = static_cast<size_t>(kyPixelFormat_BytesPerPixel(lockedInfo.Format));
    std::array<uint8_t, 16> pixel{};
    WEXASSERT(bytesPerPixel <= pixel.size());
    uint8_t* pixelEnd = pixel.data();
    kyPixelFormat_WriteColor(lockedInfo.Format, &pixelEnd, static_cast<int>(a_Red), static_cast<int>(a_Green),
                             static_cast<int>(a_Blue), static_cast<int>(a_Alpha));
    const size_t stride = bytesPerPixel * static_cast<size_t>(lockedInfo.Stride);
    for (int y = 0; y < lockedInfo.Height; ++y, bits += stride)
        for (size_t x = 0; x < static_cast<size_t>(lockedInfo.Width); ++x)
            std::memcpy(bits + x * bytesPerPixel, pixel.data(), bytesPerPixel);
    res = kyBitmap_UnLock(locked);
    WEXASSERT_MSG(res, "Couldn't unlock bitmap.");
    res = kyBitmap_RefreshMips(a_Bitmap);
    WEXASSERT_MSG(res, "Couldn't refresh mips.");
    res = kyBitmap_SetFormat(a_Bitmap, format, false, 0, nullptr);
    WEXASSERT_MSG(res, "Couldn't change format.");
    return true;
}

bool CZephBitmap::Clear(float a_Red, float a_Green, float a_Blue, float a_Alpha)
{
    kyBitmap* bitmap = GetKyrrexBitmap();
    if (kyPalette* palette = kyBitmap_GetPalette(bitmap))
    {
        bool res = kyPalette_SetEntryColor(palette, 0, static_cast<int>(a_Red), static_cast<int>(a_Green),
                                           static_cast<int>(a_Blue), static_cast<int>(a_Alpha));
        WEXASSERT_MSG(res, "Couldn't set the color.");
        res = kyBitmap_SetPalette(bitmap, palette);
        WEXASSERT_MSG(res, "Couldn't set the palette.");
    }
    ZephFillBitmap(bitmap, a_Red, a_Green, a_Blue, a_Alpha);

    kyBitmap_Info info{};
    bool res = kyBitmap_GetInfo(bitmap, &info, nullptr);
    WEXASSERT_MSG(res, "Couldn't get bitmap info.");
    kyBitmap* alpha = kyBitmap_CreateFromInfo(info.Width, info.Height, 1, KY_PIXELFORMAT_8BIT_GRAY);
    WEXASSERT_MSG(alpha, "Couldn't create the alpha bitmap.");
    // In the grey format the largest of red, green and blue is stored: 0, transparent.
    ZephFillBitmap(alpha, 0.0f, 0.0f, 0.0f, 255.0f);
    res = kyBitmap_SetAlpha(bitmap, alpha);
    kyBitmap_Destroy(&alpha);
    WEXASSERT_MSG(res, "Couldn't set alpha bitmap.");
    RefreshInfo();
    return true;
}

bool CZephBitmap::CopyToTexture(kyBitmap* a_TextureBitmap, int a_TargetX, int a_TargetY, int a_SourceX,
                                int a_SourceY, int a_MaxWidth, int a_MaxHeight,
                                CZephTextureAnimationBackup* a_Backup)
{
    WEXASSERT(a_TextureBitmap);
    kyBitmap_Info texture{};
    const bool result = kyBitmap_GetInfo(a_TextureBitmap, &texture, nullptr);
    WEXASSERT_MSG(result, "kyBitmap_GetInfo() fails.");
    const SCopySpan x = CopySpan(a_TargetX, a_SourceX, texture.Width, GetWidth(), a_MaxWidth);
    const SCopySpan y = CopySpan(a_TargetY, a_SourceY, texture.Height, GetHeight(), a_MaxHeight);
    // What the copy leaves uncovered shows the texture as it was before any copy.
    if (a_Backup != nullptr && (x.Size < texture.Width || y.Size < texture.Height))
        a_Backup->Restore();
    if (x.Size <= 0 || y.Size <= 0)
        return true;
    return kyBitmap_Blit(GetKyrrexBitmap(), x.Source, y.Source, a_TextureBitmap, x.Target, y.Target, x.Size,
                         y.Size);
}
