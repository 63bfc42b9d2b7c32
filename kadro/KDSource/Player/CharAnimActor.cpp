/*
 * Runs the hero's body together with the shadow it creates as a child, steps each frame and takes
 * along into each new sub level. Hits are not handled on the body but passed to the player, whose
 * own damage code decides what they do. The shadow can go before the body, so m_Shadow is tested
 * before it is used.
 */
#include "CharAnimActor.h"

#include "KdChildObject.h"
#include "KdShadowEffect.h"

#include "WexAssert.h"
#include "ZephSubLevel.h"

CCharAnimActor::CCharAnimActor(const std::string& a_Name, const std::string& a_ActorFileName)
    : CZephActor(a_Name, a_ActorFileName)
{
    SetEnabled(false);
    WEXASSERT(m_Shadow==0);
    auto* shadow = new CKdShadowEffect(MakeNumberedName("KdActorShadow"));
    shadow->SetEnabled(false);
    AddChild(shadow, &m_Shadow);
}

CKdShadowEffect* CCharAnimActor::GetShadow() const
{
    // The cast holds because the constructor puts nothing but a CKdShadowEffect there; null stays
    // null.
    return static_cast<CKdShadowEffect*>(m_Shadow);
}

CCharAnimActor::~CCharAnimActor()
{
    KdReleaseChild(m_Shadow);
}

void CCharAnimActor::Hide(bool a_Disable)
{
    CZephActor::Hide(a_Disable);
    // Only the hidden state is remembered, not whether a_Disable was set.
    m_Hidden = true;
}

void CCharAnimActor::Show()
{
    CZephActor::Show();
    m_Hidden = false;
}

void CCharAnimActor::SetMotion(const std::string& a_MotionName, bool a_Loop, float a_Speed)
{
    GetMotion().Start(a_MotionName, a_Loop, a_Speed);
}

void CCharAnimActor::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    CZephActor::DoOnFrameCall(a_Now, a_Elapsed);
    if (m_Shadow)
        m_Shadow->OnFrameCall(a_Now, a_Elapsed);
}

void CCharAnimActor::DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position)
{
    if (!TestSubLevel())
        return;
    CZephGO* player = GetSubLevel()->GetPlayer();
    WEXASSERT(player != 0);
    player->OnDamage(a_Amount, a_Attacker, a_Position);
}

void CCharAnimActor::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    if (a_New.IsNotNull() && m_Shadow)
    {
        // The shadow must be in the sub level before it starts following the body. When the body
        // only leaves, this step is skipped and just the base class acts.
        a_New->AddGameObject(m_Shadow);
        GetShadow()->Start(this);
    }
    CZephActor::DoOnSubLevelChange(a_Old, a_New);
}
