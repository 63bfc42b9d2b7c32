/*
 * Schedules short-lived spark generators: a frame call outside a wait makes one, hands it to the
 * sub level and draws the next random wait. The object must be in a sub level before its first
 * frame call, since Burst adds the generator there.
 */
#include "ZephEffectSpark.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexTrace.h"
#include "ZephSparkGenerator.h"

#include "crt/Rand.h"

const CEntityName ENTITY_EFFECT_SPARK("EffectSparkEntity");

namespace
{
std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}
} // namespace

CZephGO* CZephEffectSpark::CreateFromEntity(SZephEffectSparkEntity* a_Entity)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_Entity != nullptr);
    auto* effect = new CZephEffectSpark(MakeObjectName(a_Entity->m_Name, "EffectSpark"), a_Entity);
    effect->SetWexName(MODULE_Text(a_Entity->m_Name));
    effect->SetOwnerName(MODULE_Text(a_Entity->m_OwnerName));
    effect->SetEnabled(a_Entity->m_Enabled != 0);
    return effect;
}

CZephEffectSpark::CZephEffectSpark(const std::string& a_Name, SZephEffectSparkEntity* a_Entity)
    : CZephGO(a_Name), m_Entity(a_Entity)
{
    if (a_Entity->m_Type != TYPE_SPARKS)
    {
        ReportError("CZephEffectSpark::CZephEffectSpark() : Invalid Type value");
        // GetType reads the record, so the correction is written there.
        a_Entity->m_Type = TYPE_SPARKS;
    }
}

void CZephEffectSpark::DoOnFrameCall(int a_Now, int /*a_Elapsed*/)
{
    // m_Waiting starts false, which lets the first frame call burst at once.
    if (m_Waiting && m_Wait.IsAlive(a_Now))
        return;
    Burst();
    // The draw adds 0 to 999 ms; 5000 gives 200 + 500 = 700 ms.
    m_Wait = CZephLifeTime(static_cast<int>(200.0f + static_cast<float>(crt::rand() % 10000) * 0.1f));
    m_Waiting = true;
}

void CZephEffectSpark::Burst()
{
    auto* generator = new CZephSparkGenerator(MakeObjectName(m_Entity->m_Name, "EffectSpark"));
    generator->SetEnabled(true);
    generator->SetPosition(m_Entity->m_Origin);
    generator->SetFlash(true);
    // The range is 400 to 599 ms; a draw of 5000 gives 400 + 100 = 500.
    generator->SetLifeTime(static_cast<int>(400.0f + static_cast<float>(crt::rand() % 10000) * 0.02f));
    // Handed over last, when the generator is fully set up.
    GetSubLevel()->AddGameObject(generator);
}

bool CZephEffectSpark::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                   const CWSArgs& a_Arguments)
{
    if (WexCompareNoCase(a_Command, "enable") == CR_EQUAL)
    {
        SetEnabled(true);
        return true;
    }
    if (WexCompareNoCase(a_Command, "disable") == CR_EQUAL)
    {
        SetEnabled(false);
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}
