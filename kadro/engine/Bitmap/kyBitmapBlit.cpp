// Copying rectangles of level 0 between bitmaps.
#include "Bitmap/kyBitmap.h"

#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyBlit.h"
#include "Engine/kyPixelFormat.h"

#include <algorithm>

namespace
{
bool Refuse(const char* a_Text)
{
    KY_BITMAP_ERROR(KY_SOURCE_BITMAP, a_Text);
    return false;
}

// The part of a view's level from (a_X, a_Y) on, and the address of that pixel.
uint8_t* Region(kyBitmap* a_View, int a_X, int a_Y, kyBitmap_Info* a_Region)
{
    // The offset counts whole rows of Stride pixels, not of Width. With a stride of 8 and 2 bytes
    // per pixel, the pixel (3, 2) lies (2 * 8 + 3) * 2 = 38 bytes into the level.
    auto* bits = static_cast<uint8_t*>(kyBitmap_GetBits(a_View));
    if (!bits)
        return nullptr;
    *a_Region = a_View->Info;
    // Only the size shrinks. Stride stays that of the whole level, so stepping down a row from the
    // region's first pixel still lands in the same column.
    a_Region->Width -= a_X;
    a_Region->Height -= a_Y;
    return bits +
           (size_t(a_Y) * a_View->Info.Stride + a_X) * kyPixelFormat_BytesPerPixel(a_View->Info.Format);
}
} // namespace

bool kyBitmap_Blit(kyBitmap* a_Source, int a_SourceX, int a_SourceY, kyBitmap* a_Target, int a_TargetX,
                   int a_TargetY, int a_Width, int a_Height)
{
    if (!a_Source || !a_Target || a_SourceX < 0 || a_SourceY < 0 || a_TargetX < 0 || a_TargetY < 0 ||
        a_Width <= 0 || a_Height <= 0)
        return Refuse("kyBitmap_Blit: bad bitmaps or rectangle");
    const kyBitmap_Info& own = a_Source->Info;
    kyBitmap* source = nullptr;
    // The source is read in its own format and with its own colour key. The conversion to the
    // target's format is left to kyBitmap_BlitData.
    if (!kyBitmap_LockForRead(a_Source, &source, 0, 0, own.Format, own.HasColorKey != 0, own.ColorKey))
        return false;
    kyBitmap* target = nullptr;
    if (!kyBitmap_LockForWrite(a_Target, &target, 0, 0))
    {
        // The source is already locked here, so its view has to be ended before leaving.
        kyBitmap_UnLock(source);
        return false;
    }
    // Clips to what is left of both levels right of the start columns. For 32 pixels from x 48 of
    // a 64 wide source to x 90 of a 100 wide target, min(32, 16, 10) gives 10. A start beyond an
    // edge gives zero or less, which is refused below.
    const int width = std::min({a_Width, source->Info.Width - a_SourceX, target->Info.Width - a_TargetX});
    const int height = std::min({a_Height, source->Info.Height - a_SourceY, target->Info.Height - a_TargetY});
    bool done = false;
    if (width <= 0 || height <= 0)
        Refuse("kyBitmap_Blit: rectangle outside a bitmap");
    else
    {
        kyBitmap_Info sourceRegion{}, targetRegion{};
        uint8_t* from = Region(source, a_SourceX, a_SourceY, &sourceRegion);
        uint8_t* to = Region(target, a_TargetX, a_TargetY, &targetRegion);
        done = from && to &&
               kyBitmap_BlitData(&sourceRegion, from, source, &targetRegion, to, target, width, height);
    }
    // Both locks are held on every path that gets here, the refused rectangle included, so both
    // views are ended whatever the result.
    kyBitmap_UnLock(target);
    kyBitmap_UnLock(source);
    return done;
}

bool kyBitmap_BlitBitmap(kyBitmap* a_Source, kyBitmap* a_Target)
{
    if (!a_Source || !a_Target)
        return Refuse("kyBitmap_BlitBitmap: bad bitmaps");
    return kyBitmap_Blit(a_Source, 0, 0, a_Target, 0, 0, std::min(a_Source->Info.Width, a_Target->Info.Width),
                         std::min(a_Source->Info.Height, a_Target->Info.Height));
}
