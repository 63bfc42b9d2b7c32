/*
 * Draws decals by writing 16-bit texels straight into the locked back buffer instead of drawing
 * polygons. GLIDE_BlitDecal checks the handle, ClipDecal reduces the request to the part that is
 * both in the texture and on the screen, and CopyRows copies that part while leaving out
 * colour-keyed texels. CopyRows does no bounds checks of its own and relies on the clipped
 * DecalCopy.
 */
#include "GError.h"
#include "glide/Glide.h"
#include "GMain.h"
#include "GRender.h"
#include "GRenderState.h"
#include "GTHandle.h"

#include <algorithm>

namespace
{
// The colour key of decal formats.
constexpr uint16_t MODULE_ColorKey = 1;

// SourceX and SourceY are the upper left texel, X and Y the screen pixel it lands on. When
// ClipDecal returns true, Width and Height are at least 1 and the area lies inside both texture
// and screen.
struct DecalCopy
{
    int SourceX;
    int SourceY;
    int Width;
    int Height;
    int X;
    int Y;
};

// The part of the texture's rectangle that lands on the screen; false when none.
// Worked in 64 bits so that no position or rectangle can overflow.
bool ClipDecal(const GTHandle& a_Texture, const RECT* a_Source, int64_t a_X, int64_t a_Y,
               int64_t a_ScreenWidth, int64_t a_ScreenHeight, DecalCopy* a_Copy)
{
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = a_Texture.Width;
    int64_t bottom = a_Texture.Height;
    if (a_Source)
    {
        // A rectangle reaching outside the texture is held to it.
        left = std::max<int64_t>(a_Source->left, 0);
        top = std::max<int64_t>(a_Source->top, 0);
        right = std::min<int64_t>(a_Source->right, a_Texture.Width);
        bottom = std::min<int64_t>(a_Source->bottom, a_Texture.Height);
        // Texels cut from the left or top move the target by the same amount: a source left of -4
        // drawn at X 10 becomes left 0 at X 14.
        a_X += left - a_Source->left;
        a_Y += top - a_Source->top;
    }
    if (a_X < 0)
    {
        // A target left of the screen skips the hidden columns: X -5 with left 0 becomes left 5 at
        // X 0.
        left -= a_X;
        a_X = 0;
    }
    if (a_Y < 0)
    {
        top -= a_Y;
        a_Y = 0;
    }
    // Limits the copy to the columns left on the screen: at X 630 of 640, at most 10 remain.
    right = std::min(right, left + (a_ScreenWidth - a_X));
    bottom = std::min(bottom, top + (a_ScreenHeight - a_Y));
    // Also catches empty or reversed source rectangles and decals wholly off the left or top: 32
    // texels at X -40 give left 40 and right 32.
    if (right <= left || bottom <= top)
    {
        return false;
    }
    *a_Copy = {static_cast<int>(left),         static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top), static_cast<int>(a_X), static_cast<int>(a_Y)};
    return true;
}

void CopyRows(const GTHandle& a_Texture, const DecalCopy& a_Copy, const GrLfbInfo& a_Lfb)
{
    const auto* source = reinterpret_cast<const uint16_t*>(a_Texture.Data);
    auto* screen = static_cast<uint8_t*>(a_Lfb.lfbPtr);
    for (int row = 0; row < a_Copy.Height; ++row)
    {
        const uint16_t* from = source + (a_Copy.SourceY + row) * a_Texture.Width + a_Copy.SourceX;
        // The stride is in bytes and may exceed the visible width, so the row is found on the byte
        // pointer and X is added only after the cast, in pixels.
        auto* to = reinterpret_cast<uint16_t*>(screen + (a_Copy.Y + row) * a_Lfb.strideInBytes) + a_Copy.X;
        for (int x = 0; x < a_Copy.Width; ++x)
        {
            if (from[x] != MODULE_ColorKey)
            {
                to[x] = from[x];
            }
        }
    }
}
} // namespace

kyDriver_Bool GLIDE_BlitDecal(kyDriver_THandle a_Texture, const RECT* a_Source, int32_t a_X, int32_t a_Y)
{
    GTHandle* texture = GTHandle_FromDriver(a_Texture);
    if (!texture)
    {
        return false;
    }
    if (texture->Kind != GTHandleKind::Texture2D)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_BlitDecal:  Not a 2D texture.");
        return false;
    }
    const int screenWidth = GMain_GetScreenWidth();
    const int screenHeight = GMain_GetScreenHeight();
    DecalCopy copy;
    // Nothing to draw is a success and skips the lock. While no mode is open the screen is 0 x 0,
    // so every decal ends here.
    if (a_X >= screenWidth || a_Y >= screenHeight ||
        !ClipDecal(*texture, a_Source, a_X, a_Y, screenWidth, screenHeight, &copy))
    {
        return true;
    }
    // The blit takes no flags argument, so it passes the render state's own flags back along with
    // the decal mode.
    GRenderState_Set(GMODE_DECAL, GRenderState_GetFlags());
    GrLfbInfo lfb = {};
    // The 565 write mode lets texels be stored without conversion, and the upper left origin makes
    // row 0 the top row, as ClipDecal assumes.
    if (!grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_565, GR_ORIGIN_UPPER_LEFT,
                   FXFALSE, &lfb))
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_BlitDecal:  Could not lock the back buffer.");
        return false;
    }
    CopyRows(*texture, copy, lfb);
    // The pixels have already been written here, so a false return does not mean that the screen
    // is unchanged.
    if (!grLfbUnlock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER))
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_BlitDecal:  Could not unlock the back buffer.");
        return false;
    }
    return true;
}
