/*
 * Keeps one fog's switch, colour and distances and copies them into the settings shared through
 * the engine wrapper. The setters store a value and call ApplyToEngine, which does nothing until
 * the object is in a sub level; joining one therefore makes the first write. After that, frame
 * calls write again only when the fog is on and the player's distance has changed.
 */
#include "ZephEffectFog.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephEngine.h"

const CEntityName ENTITY_EFFECT_FOG("EffectFogEntity");

namespace
{
std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}

// A negative distance of the level data is reported and becomes 0.
float MODULE_CheckedDistance(const CZephGO& a_Fog, float a_Distance, const char* a_What)
{
    // This runs before the setters, whose asserts would fail on a negative level value. NaN fails
    // the comparison too and becomes 0.
    if (a_Distance >= 0.0f)
        return a_Distance;
    a_Fog.ReportError(WexFormat("CZephEffectFog::CreateFromEntity() : Invalid %s value %f, 0 is used", a_What,
                                static_cast<double>(a_Distance)));
    return 0.0f;
}
} // namespace

CZephGO* CZephEffectFog::CreateFromEntity(const SZephEffectFogEntity* a_Entity)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_Entity != nullptr);
    auto* fog = new CZephEffectFog(MakeObjectName(a_Entity->m_Name, "EffectFog"));
    fog->SetColour(a_Entity->m_Color);
    fog->SetWexName(MODULE_Text(a_Entity->m_Name));
    fog->SetGroupName(MODULE_Text(a_Entity->m_GroupName));
    fog->SetPosition(a_Entity->m_Origin);
    fog->SetMinDistance(MODULE_CheckedDistance(*fog, a_Entity->m_MinDistance, "MinDistance"));
    fog->SetMaxDistance(MODULE_CheckedDistance(*fog, a_Entity->m_MaxDistance, "MaxDistance"));
    fog->SetFogOn(a_Entity->m_FogOn != 0);
    fog->SetDistanceDependent(a_Entity->m_DistanceDependent != 0);
    fog->SetEnabled(true);
    return fog;
}

CZephEffectFog::CZephEffectFog(const std::string& a_Name) : CZephGO(a_Name)
{
}

void CZephEffectFog::SetColour(const float a_Color[4])
{
    for (int i = 0; i < 4; ++i)
        m_Color[i] = a_Color[i];
    ApplyToEngine();
}

void CZephEffectFog::SetMinDistance(float a_MinDistanceTexels)
{
    WEXASSERT(a_MinDistanceTexels >= 0);
    m_MinDistance = a_MinDistanceTexels;
    ApplyToEngine();
}

void CZephEffectFog::SetMaxDistance(float a_MaxDistanceTexels)
{
    WEXASSERT(a_MaxDistanceTexels >= 0);
    m_MaxDistance = a_MaxDistanceTexels;
    ApplyToEngine();
}

void CZephEffectFog::SetFogOn(bool a_FogOn)
{
    m_FogOn = a_FogOn;
    ApplyToEngine();
}

void CZephEffectFog::SetDistanceDependent(bool a_DistanceDependent)
{
    m_DistanceDependent = a_DistanceDependent;
    // The distance is refreshed first so that the write below already uses the right fog end;
    // without the flag it falls back to 0.
    UpdatePlayerDistance();
    ApplyToEngine();
}

bool CZephEffectFog::UpdatePlayerDistance()
{
    float distance = 0.0f;
    if (TestSubLevel() && m_DistanceDependent)
        if (CZephGO* player = GetSubLevel()->GetPlayer())
        {
            const kyVec3d playerPosition = player->GetPosition();
            distance = kyVec3d_Distance(&m_Position, &playerPosition);
        }
    // The exact comparison is enough here: a player who stands still gives the same value, and the
    // frame call then writes nothing.
    if (distance == m_PlayerDistance)
        return false;
    m_PlayerDistance = distance;
    return true;
}

void CZephEffectFog::ApplyToEngine()
{
    CZephEngine* engine = CZephEngine::FindInstance();
    if (!TestSubLevel() || !engine)
        return;
    CDistanceFogSettings& fog = engine->m_DistanceFog;
    if (fog.m_Enabled != m_FogOn)
    {
        fog.m_Changed = true;
        fog.m_Enabled = m_FogOn;
    }
    // The colour is copied without a comparison, so each call that gets this far marks the
    // settings as changed.
    fog.m_Changed = true;
    for (int i = 0; i < 4; ++i)
        fog.m_Color[i] = m_Color[i];
    if (fog.m_Start != m_MinDistance)
    {
        fog.m_Changed = true;
        fog.m_Start = m_MinDistance;
    }
    // Only the end moves, the start stays: a maximum of 1600 with the player 300 away gives 1600 +
    // 2 * 300 = 2200.
    const float end = m_MaxDistance + 2.0f * m_PlayerDistance;
    if (fog.m_End != end)
    {
        fog.m_Changed = true;
        fog.m_End = end;
    }
}

void CZephEffectFog::SwitchFogOff()
{
    // The object's own switch goes off as well, so a later ApplyToEngine writes the fog as off
    // until SetFogOn(true). The engine is written directly below because ApplyToEngine returns
    // early outside a sub level.
    m_FogOn = false;
    CZephEngine* engine = CZephEngine::FindInstance();
    if (!engine)
        return;
    CDistanceFogSettings& fog = engine->m_DistanceFog;
    if (fog.m_Enabled)
    {
        fog.m_Changed = true;
        fog.m_Enabled = false;
    }
}

void CZephEffectFog::DoOnFrameCall(int /*a_Now*/, int /*a_Elapsed*/)
{
    // While the fog is off the distance is not refreshed; the first frame call after switching it
    // on catches up.
    if (m_FogOn && UpdatePlayerDistance())
        ApplyToEngine();
}

bool CZephEffectFog::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (WexCompareNoCase(a_Command, "enable") == CR_EQUAL)
    {
        SetFogOn(true);
        return true;
    }
    if (WexCompareNoCase(a_Command, "disable") == CR_EQUAL)
    {
        SetFogOn(false);
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CZephEffectFog::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    if (a_Old.IsNotNull())
        SwitchFogOff();
    if (a_New.IsNotNull())
    {
        UpdatePlayerDistance();
        ApplyToEngine();
    }
}
