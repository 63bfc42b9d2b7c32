// The statistics of a sub level's visit, stored in its progress record and the game
// settings file, and the report of its objects by class.

#include "ZephSubLevel.h"

#include "WexFormat.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "ZephGO.h"
#include "ZephLifeTime.h"
#include "ZephPlayerFile.h"
#include "ZephProgressSettings.h"

#include <algorithm>
#include <vector>

namespace
{
// Per sub level in the game settings file, so that sub levels not loaded still know them.
CWexSetting MODULE_GameIniCount(const std::string& a_Key, const std::string& a_SubLevelName)
{
    return CWexSetting(a_Key, a_SubLevelName, 0, ZephGetGameIniFileName());
}
} // namespace

// Closes the books on a visit: the totals go to the game settings file, the player's figures to
// the progress record, and the live counters are then cleared. From then on GetTimePlayed and
// GetSecretCounts answer from what was stored here, because they fall back to it when the live
// values are unset.
void CZephSubLevel::StoreStatistics()
{
    CWexSetting nrSecrets = MODULE_GameIniCount("NrSecrets", m_Name);
    CWexSetting nrRirizivs = MODULE_GameIniCount("NrRirizivs", m_Name);
    // The counts the record's figures are read against go first.
    nrSecrets.SetValue(WexFormat("%d", m_NrSecrets));
    nrRirizivs.SetValue(WexFormat("%d", m_NrRirizivs));
    nrSecrets.WriteToIniFile();
    nrRirizivs.WriteToIniFile();
    CZephSubLevelSettings* record = GetSubLevelSettings();
    // Must run before ResetStatistics, since the time is worked out from the two frame times that
    // it clears. For a record that is not completed GetTimePlayed gives 0, so 0 is what gets
    // stored.
    record->SetTimePlayed(GetTimePlayed());
    record->SetSecretsFound(m_NrSecretsFound);
    record->SetEnemiesKilled(m_NrEnemiesKilled);
    record->SetShotsTotal(m_NrShotsTotal);
    record->SetShotsHit(m_NrShotsHit);
    record->DoFlush();
    ResetStatistics();
}

void CZephSubLevel::ResetStatistics()
{
    m_NrSecrets = 0;
    m_NrSecretsFound = 0;
    m_NrRirizivs = 0;
    m_NrEnemiesKilled = 0;
    m_NrShotsTotal = 0;
    m_NrShotsHit = 0;
    m_FirstFrameCallTime = ZEPHTIME_NONE;
    m_LastFrameCallTime = ZEPHTIME_NONE;
}

// Prefers the live visit to the stored one. With a first frame call at 2000 and the last at 65000
// the result is 63000; the record's own value is used only when no frame call has been timed since
// the last reset.
int CZephSubLevel::GetTimePlayed() const
{
    const CZephSubLevelSettings* record = GetSubLevelSettings();
    if (!record->GetCompleted())
        return 0;
    if (m_FirstFrameCallTime == ZEPHTIME_NONE)
        return record->GetTimePlayed();
    // A start without a later frame time gives no span yet, and subtracting ZEPHTIME_NONE would
    // give a meaningless number.
    if (m_LastFrameCallTime == ZEPHTIME_NONE)
        return 0;
    WEXASSERT(m_FirstFrameCallTime <= m_LastFrameCallTime);
    return m_LastFrameCallTime - m_FirstFrameCallTime;
}

// Both results are set to 0 first, so a caller gets defined values even for a sub level that is
// not completed.
void CZephSubLevel::GetSecretCounts(int& a_Total, int& a_Found) const
{
    a_Total = 0;
    a_Found = 0;
    const CZephSubLevelSettings* record = GetSubLevelSettings();
    if (!record->GetCompleted())
        return;
    // A live total of 0 is read as "nothing counted in this visit". Total and found count are
    // taken from the same side, live or stored, so the two are not mixed.
    if (m_NrSecrets != 0)
    {
        a_Total = m_NrSecrets;
        a_Found = m_NrSecretsFound;
        return;
    }
    a_Total = MODULE_GameIniCount("NrSecrets", m_Name).GetInt();
    a_Found = record->GetSecretsFound();
}

// Walks the object list once for the class names and the totals, then once more per class for its
// line. The text is appended, so what a_Report already holds stays in front.
void CZephSubLevel::MemReport(std::string& a_Report) const
{
    std::vector<std::string> classNames;
    int total = 0;
    int enabled = 0;
    for (const CZephGONode* node = m_GameObjects.GetHead(); node; node = node->m_Next)
    {
        const std::string className = WexGetClassName(*node->m_Object);
        if (std::find(classNames.begin(), classNames.end(), className) == classNames.end())
            classNames.push_back(className);
        ++total;
        if (node->m_Object->GetEnabled())
            ++enabled;
    }
    WexTrace("--------- MemReport: ");

    // The whole line is the sort key, and it starts with the count padded to three places. Lines
    // are thus ordered by count before class name, and the padding keeps 2 and 10 in numeric order
    // although they are compared as text.
    CWexSortedList<std::string> lines([](const std::string& a_Key, const std::string& a_Line)
                                      { return WexCompareNoCase(a_Key, a_Line); });
    for (const std::string& className : classNames)
    {
        int count = 0;
        int active = 0;
        int inRange = 0;
        for (const CZephGONode* node = m_GameObjects.GetHead(); node; node = node->m_Next)
        {
            if (WexGetClassName(*node->m_Object) != className)
                continue;
            ++count;
            active += node->m_Object->GetEnabled() ? 1 : 0;
            inRange += node->m_Object->GetNearCamera() ? 1 : 0;
        }
        lines.Add(
            WexFormat("%3d %-32s %3d active, %2d inrange\n", count, className.c_str(), active, inRange));
    }
    for (const std::string& line : lines)
        a_Report += line;
    a_Report += WexFormat("Total of %d object(s); %d active.", total, enabled);
}
