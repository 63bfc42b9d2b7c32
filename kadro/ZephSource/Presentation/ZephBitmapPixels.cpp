// The pixel operations of the framework's bitmaps: filling and copying onto textures.
#include "ZephBitmap.h"

#include "WexAssert.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyPixelFormat.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Moves a negative start of one side to 0, moving the other side along.
void ClampStart(int& a_Start, int& a_Other)
{
    if (a_Start < 0)
    {
        a_Other -= a_Start;
        a_Start = 0;
    }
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

    const int bytesPerPixel = kyPixelFormat_BytesPerPixel(lockedInfo.Format);
    for (int y = 0; y < lockedInfo.Height; ++y)
    {
        for (int x = 0; x < lockedInfo.Width; ++x)
            kyPixelFormat_WriteColor(lockedInfo.Format, &bits, static_cast<int>(a_Red),
                                     static_cast<int>(a_Green), static_cast<int>(a_Blue),
                                     static_cast<int>(a_Alpha));
        bits += bytesPerPixel * (lockedInfo.Stride - lockedInfo.Width);
    }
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
                                int a_SourceY, int a_MaxWidth, int a_MaxHeight)
{
    WEXASSERT(a_TextureBitmap);
    kyBitmap_Info texture{};
    const bool result = kyBitmap_GetInfo(a_TextureBitmap, &texture, nullptr);
    WEXASSERT_MSG(result, "kyBitmap_GetInfo() fails.");
    // The rectangle starts inside both bitmaps.
    ClampStart(a_TargetX, a_SourceX);
    ClampStart(a_SourceX, a_TargetX);
    ClampStart(a_TargetY, a_SourceY);
    ClampStart(a_SourceY, a_TargetY);
    int width = std::min(texture.Width - a_TargetX, GetWidth() - a_SourceX);
    int height = std::min(texture.Height - a_TargetY, GetHeight() - a_SourceY);
    if (a_MaxWidth != 0)
        width = std::min(width, a_MaxWidth);
    if (a_MaxHeight != 0)
        height = std::min(height, a_MaxHeight);
    if (width <= 0 || height <= 0)
        return true;
    return kyBitmap_Blit(GetKyrrexBitmap(), a_SourceX, a_SourceY, a_TextureBitmap, a_TargetX, a_TargetY,
                         width, height);
}
