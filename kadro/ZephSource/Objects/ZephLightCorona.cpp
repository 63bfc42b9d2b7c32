// The light's corona: found in the sub level by WexName, then by object name, and given
// the light's colour and a brightness of its radius.
#include "ZephEffectCorona.h"
#include "ZephLight.h"

#include "WexCompare.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"

#include <algorithm>

// A light reaches its corona in two stages. The first hit by WexName stores the object's own name
// in m_CoronaName, and later calls look that name up directly instead of walking all objects
// again.
CZephEffectCorona* CZephLight::FindCorona()
{
    if (m_CoronaWexName.empty() || !TestSubLevel())
        return nullptr;
    const OwnerPointer subLevel = GetSubLevel();
    if (!m_CoronaName.empty())
    {
        if (auto* corona = dynamic_cast<CZephEffectCorona*>(subLevel->FindGameObject(m_CoronaName)))
            return corona;
        ReportError(WexFormat("Can't find corona by name anymore ('%s')", m_CoronaName.c_str()));
        // m_CoronaWexName is still set, so the next call searches by WexName again.
        m_CoronaName.clear();
        return nullptr;
    }
    const bool trace = GET_GLOBAL_SETTING_DebugLight().GetBool();
    CZephGOIterator objects = subLevel->GetGameObjectIterator();
    for (CZephGO* object = objects.First(); object; object = objects.Next())
    {
        if (trace)
            WexTrace("Look for %s, look at %s '%s'", m_CoronaWexName.c_str(),
                     WexGetClassName(*object).c_str(), object->GetWexName().c_str());
        if (WexCompareNoCase(object->GetWexName(), m_CoronaWexName) != CR_EQUAL)
            continue;
        if (auto* corona = dynamic_cast<CZephEffectCorona*>(object))
        {
            m_CoronaName = corona->GetName();
            return corona;
        }
        // An object of another kind under this name doesn't end the search; a corona later in the
        // list can still match.
        ReportError(WexFormat("Dynamiclight '%s' finds object %s '%s' in stead of a corona",
                              GetName().c_str(), WexGetClassName(*object).c_str(),
                              object->GetName().c_str()));
    }
    // A fruitless search isn't repeated: with the name empty, later calls return at the first
    // test.
    m_CoronaWexName.clear();
    return nullptr;
}

void CZephLight::UpdateCorona()
{
    CZephEffectCorona* corona = FindCorona();
    if (corona == nullptr)
        return;
    corona->SetCoronaColor(m_Color);
    const float brightest = std::max(m_RadiusA, m_RadiusZ);
    // With radii 100 and 200 and a current radius of 150 the factor is 150 / 200 = 0.75. Testing
    // m_RadiusZ keeps the divisor above zero.
    corona->SetCoronaFactor(m_Radius > 0.0f && m_RadiusZ > 0.0f ? m_Radius / brightest : 0.0f);
    // Stays set when no corona was found, because of the early return.
    m_CoronaPending = false;
}
