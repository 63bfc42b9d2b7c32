// The progress record of a level.

#include "WexCompare.h"
#include "WexFormat.h"
#include "ZephCountSetting.h"
#include "ZephDateTime.h"
#include "ZephPlayerFile.h"
#include "ZephProgressSettings.h"

namespace
{
// More key-item names than any level has.
constexpr int MODULE_MaxKeyItemNames = 64;
} // namespace

// Joins two files under one section name: the key-item names come from the game settings, the
// progress from the current player's file. Building a record may be what first reads the player
// number, which is then fixed for the run.
CZephLevelSettings::CZephLevelSettings(const std::string& a_Section)
    : m_Section(a_Section), m_Completed("Completed", a_Section, 0, ZephGetPlayerIniFileName()),
      m_CurrentSubLevel("CurrentSubLevel", a_Section, "", ZephGetPlayerIniFileName()),
      m_LastPlayedDateTime("LastPlayedDateTime", a_Section, "", ZephGetPlayerIniFileName()),
      m_KeyItemNames(WexCompareNoCase)
{
    const int nrOfKeyItems =
        ZephReadCountSetting("NrOfKeyItems", m_Section, ZephGetGameIniFileName(), MODULE_MaxKeyItemNames);
    // The keys count from 1: a count of 2 reads KeyItem1 and KeyItem2.
    for (int i = 1; i <= nrOfKeyItems; ++i)
    {
        const CWexSetting keyItem(WexFormat("KeyItem%d", i), m_Section, "", ZephGetGameIniFileName());
        m_KeyItemNames.Add(keyItem.GetValue());
    }
    // The number of flags is fixed and doesn't follow the count of names. List entry 0 holds
    // HasKeyItem1.
    for (int i = 1; i <= NR_KEY_ITEM_FLAGS; ++i)
        m_HasKeyItem.Add(std::make_unique<CWexSetting>(WexFormat("HasKeyItem%d", i), m_Section, 0,
                                                       ZephGetPlayerIniFileName()));
}

CZephLevelSettings::~CZephLevelSettings()
{
    m_LastPlayedDateTime.WriteToIniFile();
}

void CZephLevelSettings::SetCompleted(bool a_Completed)
{
    m_Completed.SetValue(WexFormat("%d", a_Completed ? 1 : 0));
    m_Completed.WriteToIniFile();
}

void CZephLevelSettings::SetCurrentSubLevel(const std::string& a_SubLevelName)
{
    m_CurrentSubLevel.SetValue(a_SubLevelName);
    m_CurrentSubLevel.WriteToIniFile();
}

void CZephLevelSettings::SetLastPlayedDateTime()
{
    // Only the value in memory changes here; the destructor writes it, so until then the file
    // keeps the earlier time.
    m_LastPlayedDateTime.SetValue(ZephGetDateTimeString());
}
