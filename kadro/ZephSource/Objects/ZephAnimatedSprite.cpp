/*
 * Drives a cell animation from the sprite's own frame, render and sub level hooks, running the
 * base class's part first in each.
 */
#include "ZephAnimatedSprite.h"

CZephAnimatedSprite::CZephAnimatedSprite(const std::string& a_Name) : CZeph3DSprite(a_Name, nullptr)
{
    SetLifeTime(ZEPHTIME_NONE);
}

void CZephAnimatedSprite::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    CZeph3DSprite::DoOnFrameCall(a_Now, a_Elapsed);
    m_Animation.OnFrameCall(a_Now, this);
    // ScheduleDestroy only marks the sprite and ignores repeats, so passing here again is
    // harmless.
    if (m_Animation.IsFinished(a_Now))
        ScheduleDestroy();
}

void CZephAnimatedSprite::DoOnRender()
{
    CZeph3DSprite::DoOnRender();
    m_Animation.OnRender();
}

void CZephAnimatedSprite::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZeph3DSprite::DoOnSubLevelChange(a_Old, a_New);
    if (a_New.IsNotNull())
        DoCreateAnimation();
}
