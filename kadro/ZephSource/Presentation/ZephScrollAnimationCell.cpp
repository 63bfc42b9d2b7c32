/*
 * Copies a picture into a texture animator's texture at an offset that moves on with the elapsed
 * time. The first firing takes the picture's size from the bitmap manager; DoExecute then blits at
 * the present offsets and passes them through ScrollOffset afterwards, so a move shows at the next
 * firing. The two offsets are the state carried between firings. ScrollOffset counts in 64 bits,
 * and the two helpers bound what goes in and what comes out.
 */
#include "ZephScrollAnimationCell.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephTextureAnimation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
// Toward zero, within the range of offsets; what is no number moves nothing.
int64_t MODULE_Trunc(float a_Value)
{
    if (!std::isfinite(a_Value))
        return 0;
    // Clamped before the cast, since casting a float beyond the integer's range is undefined; a
    // tiny period can make the quotient that large.
    return static_cast<int64_t>(std::clamp(a_Value, -1.0e9f, 1.0e9f));
}

int MODULE_ToOffset(int64_t a_Offset)
{
    return static_cast<int>(std::clamp<int64_t>(a_Offset, INT_MIN, INT_MAX));
}
} // namespace

CZephTextureBitmapScrollAnimationCell::CZephTextureBitmapScrollAnimationCell(
    int a_StartTime, const std::string& a_TextureAnimatorName, const std::string& a_BitmapFileName,
    int a_TextureHeight, int a_TextureWidth, float a_ScrollPeriodX, float a_ScrollPeriodY, int a_DestinationX,
    int a_DestinationY, int a_OffsetX, int a_OffsetY)
    : CZephAnimationCell(a_StartTime), m_BitmapFileName(a_BitmapFileName), m_TextureHeight(a_TextureHeight),
      m_TextureWidth(a_TextureWidth), m_DestinationX(a_DestinationX), m_DestinationY(a_DestinationY),
      m_OffsetX(a_OffsetX), m_OffsetY(a_OffsetY), m_TextureAnimatorName(a_TextureAnimatorName),
      m_ScrollPeriodX(a_ScrollPeriodX), m_ScrollPeriodY(a_ScrollPeriodY)
{
}

int CZephTextureBitmapScrollAnimationCell::ScrollOffset(int a_Offset, int a_TextureSize, int a_PictureSize,
                                                        float a_Period, float a_Seconds)
{
    if (a_Period == 0.0f)
        return a_Offset;
    int64_t offset = a_Offset;
    if (a_TextureSize < a_PictureSize)
    {
        // With picture 256, texture 64, period 2 s and 0.1 s gone, the span is 192 and the move
        // 9.6, cut to 9. Offset 185 becomes 194; 194 + 64 passes 256, so the span comes off and 2
        // is left.
        offset += MODULE_Trunc(static_cast<float>(a_PictureSize - a_TextureSize) * (a_Seconds / a_Period));
        if (offset + a_TextureSize >= a_PictureSize)
            offset += a_TextureSize - a_PictureSize;
    }
    else
    {
        // Here the whole picture is the span: size 64, period 2 s and 0.1 s give 3.2, cut to 3, so
        // offset 62 becomes 65 and wraps to 1.
        offset += MODULE_Trunc(a_Seconds / a_Period * static_cast<float>(a_PictureSize));
        if (offset >= a_PictureSize)
            offset -= a_PictureSize;
    }
    return MODULE_ToOffset(offset);
}

void CZephTextureBitmapScrollAnimationCell::DoExecute(int /*a_Time*/, int a_Step, bool a_First,
                                                      CZephGO* a_GameObject)
{
    // The size is kept for later firings, which do not ask for it again.
    if (a_First)
    {
        const CZephBitmapMgr::BitmapPointer srcZephBitmap =
            CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFile(m_BitmapFileName);
        WEXASSERT(srcZephBitmap.IsNotNull());
        m_BitmapWidth = srcZephBitmap->GetWidth();
        m_BitmapHeight = srcZephBitmap->GetHeight();
    }
    CZephGO* go = a_GameObject;
    WEXASSERT(go != 0 && go->GetName()==m_TextureAnimatorName);
    auto* textureAnimator = dynamic_cast<CZephTextureAnimator*>(go);
    WEXASSERT_MSG(textureAnimator != NULL,
                  WexFormat("Couldn't cast CZephTextureAnimator '%s'.", m_TextureAnimatorName.c_str()));
    textureAnimator->BlitBitmapToTexture(m_BitmapFileName, m_DestinationX, m_DestinationY, m_OffsetX,
                                         m_OffsetY, 0, 0, true);
    const float seconds = static_cast<float>(a_Step) * 0.001f;
    m_OffsetX = ScrollOffset(m_OffsetX, m_TextureWidth, m_BitmapWidth, m_ScrollPeriodX, seconds);
    m_OffsetY = ScrollOffset(m_OffsetY, m_TextureHeight, m_BitmapHeight, m_ScrollPeriodY, seconds);
}
