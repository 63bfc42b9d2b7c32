/*
 * Holds the player's god-mode flag and key items in memory, with an assertion against empty key
 * names ahead of each access to the list by name.
 */
#include "ZephPlayerGameProperties.h"

#include "WexAssert.h"
#include "WexCompare.h"

// The comparison given to the list here decides both the order of the items and which names count
// as equal, so GiveKeyItem and HasKeyItem need no case handling of their own.
CZephPlayerGameProperties::CZephPlayerGameProperties() : m_KeyItems(WexCompareNoCase)
{
}

CZephPlayerGameProperties::~CZephPlayerGameProperties() = default;

void CZephPlayerGameProperties::DoOnFrameCall(int, int)
{
}

bool CZephPlayerGameProperties::SetGodMode(bool a_GodMode)
{
    m_GodMode = a_GodMode;
    return true;
}

bool CZephPlayerGameProperties::ToggleGodMode()
{
    m_GodMode = !m_GodMode;
    return m_GodMode;
}

bool CZephPlayerGameProperties::GiveKeyItem(const std::string& a_KeyItemName)
{
    WEXASSERT_MSG((a_KeyItemName != ""), "CZephGameProperties::GiveKeyItem : Key items must have a valid name");
    if (m_KeyItems.Exists(a_KeyItemName))
        return false;
    m_KeyItems.Add(a_KeyItemName);
    return true;
}

bool CZephPlayerGameProperties::HasKeyItem(const std::string& a_KeyItemName) const
{
    WEXASSERT_MSG((a_KeyItemName != ""), "CZephGameProperties::HasKeyItem : Key items must have a valid name");
    return m_KeyItems.Exists(a_KeyItemName);
}
