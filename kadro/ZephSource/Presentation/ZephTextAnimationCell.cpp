/*
 * Moves a text across a texture by changing one offset per axis. A firing has the animator print
 * the text at the current offsets and then steps them, so the first firing shows the offsets given
 * at construction.
 */
#include "ZephTextAnimationCell.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephTextAnimator.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Offsets stay far inside the int range, whatever steps the level data gives.
constexpr int64_t MODULE_MAX_OFFSET = int64_t{1} << 28;
} // namespace

CZephTextureTextScrollAnimationCell::CZephTextureTextScrollAnimationCell(
    int a_StartTime, const std::string& a_TextureAnimatorName, const std::string& a_Text, int a_TextHeight,
    int a_TextWidth, int a_TextureHeight, int a_TextureWidth, int a_ScrollStepX, int a_ScrollStepY,
    int a_OffsetX, int a_OffsetY)
    : CZephAnimationCell(a_StartTime), m_TextureHeight(a_TextureHeight), m_TextureWidth(a_TextureWidth),
      m_TextHeight(a_TextHeight), m_TextWidth(a_TextWidth), m_OffsetX(a_OffsetX), m_OffsetY(a_OffsetY),
      m_Text(a_Text), m_TextureAnimatorName(a_TextureAnimatorName), m_ScrollStepX(a_ScrollStepX),
      m_ScrollStepY(a_ScrollStepY)
{
}

// The sum is made in 64 bits so that a huge step cannot overflow. With a text of 200 and a texture
// of 256 pixels, 198 plus 5 gives 203, which wraps by 456 to -253: the print starts at 253, just
// inside the far edge.
int CZephTextureTextScrollAnimationCell::ScrollOffset(int a_Offset, int a_Step, int a_TextSize,
                                                      int a_TextureSize)
{
    int64_t offset = int64_t{a_Offset} + a_Step;
    if (offset >= a_TextSize)
        offset -= int64_t{a_TextureSize} + a_TextSize;
    if (offset < -int64_t{a_TextureSize})
        offset += int64_t{a_TextureSize} + a_TextSize;
    // A call wraps by one span at most, so a step larger than the span lets the offset grow until
    // this limit holds it.
    return static_cast<int>(std::clamp(offset, -MODULE_MAX_OFFSET, MODULE_MAX_OFFSET));
}

void CZephTextureTextScrollAnimationCell::DoExecute(int /*a_Time*/, int /*a_Step*/, bool /*a_First*/,
                                                    CZephGO* a_GameObject)
{
    CZephGO* go = a_GameObject;
    WEXASSERT(go != 0 && go->GetName()==m_TextureAnimatorName);
    auto* textAnimator = dynamic_cast<CZephTextureTextScrollAnimator*>(go);
    WEXASSERT_MSG(textAnimator != NULL,
                  WexFormat("Couldn't cast CZephTextureAnimator '%s'.", m_TextureAnimatorName.c_str()));
    textAnimator->DrawText(m_Text, true, m_OffsetX, m_OffsetY, true);
    m_OffsetX = ScrollOffset(m_OffsetX, m_ScrollStepX, m_TextWidth, m_TextureWidth);
    m_OffsetY = ScrollOffset(m_OffsetY, m_ScrollStepY, m_TextHeight, m_TextureHeight);
}
