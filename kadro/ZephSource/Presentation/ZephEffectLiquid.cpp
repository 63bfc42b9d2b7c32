/*
 * Ties a liquid entity to the three liquid functions: entering a sub level runs ZephLiquidInit,
 * frame calls run ZephLiquidUpdate and leaving runs ZephLiquidExit. m_Initialized links them,
 * since updates are skipped until the init has succeeded.
 */
#include "ZephEffectLiquid.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephEngine.h"

const CEntityName ENTITY_EFFECT_LIQUID("EffectLiquid");

CZephGO* CZephEffectLiquid::CreateFromEntity(const SZephEffectLiquidEntity* a_Entity)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_Entity != 0);
    auto* liquid = new CZephEffectLiquid(MakeObjectName(a_Entity->m_WexName, "AnimatorLiquid"), a_Entity);
    liquid->SetEnabled(a_Entity->m_Enabled != 0);
    // The record's names may be null, which a std::string cannot be built from, so null becomes an
    // empty name.
    liquid->SetWexName(a_Entity->m_WexName ? a_Entity->m_WexName : "");
    liquid->SetGroupName(a_Entity->m_GroupName ? a_Entity->m_GroupName : "");
    liquid->SetFrameCallInterval(FRAME_CALL_INTERVAL);
    return liquid;
}

CZephEffectLiquid::CZephEffectLiquid(const std::string& a_Name, const SZephEffectLiquidEntity* a_Entity)
    : CZephGO(a_Name), m_Entity(a_Entity)
{
}

kyVec3d CZephEffectLiquid::GetPosition()
{
    WEXASSERT(m_Entity != 0);
    return m_Entity->m_Origin;
}

void CZephEffectLiquid::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    const CZephEngine* engine = CZephEngine::FindInstance();
    if (!m_Initialized || (engine && engine->GetIsSoftwareDriver()))
        return;
    // The elapsed milliseconds are passed as seconds: 200 becomes 0.2.
    ZephLiquidUpdate(&m_Animation, m_Entity, GetSubLevel()->GetKyrrexWorld(),
                     static_cast<float>(a_Elapsed) * 0.001f);
}

void CZephEffectLiquid::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    if (a_New.IsNotNull())
    {
        WEXASSERT(!m_Initialized);
        // Any result but 1 leaves the flag false, and the frame calls then do nothing.
        m_Initialized = ZephLiquidInit(&m_Animation, m_Entity, a_New->GetKyrrexWorld()) == 1;
    }
    if (a_Old.IsNotNull())
    {
        ZephLiquidExit(&m_Animation, m_Entity, a_Old->GetKyrrexWorld());
        m_Initialized = false;
    }
}
