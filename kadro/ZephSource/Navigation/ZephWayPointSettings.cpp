/*
 * Holds the way-point settings in one lazily made object that binds each value to a key of the
 * same section and file. The pointer tells whether the object exists now, the separate flag
 * whether it was made in this run, and Instance() checks both.
 */
#include "ZephWayPointSettings.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephPlayerFile.h"

namespace
{
const char* const MODULE_Section = "WayPointSystem";
} // namespace

CZephWayPointSettings* CZephWayPointSettings::m_Instance = nullptr;
// Stays true after DeleteInstance, so a late Instance() fails its assertion instead of quietly
// making a second object.
bool CZephWayPointSettings::m_Created = false;

CZephWayPointSettings::CZephWayPointSettings()
    : m_CacheTime("CacheTime", MODULE_Section, 0.5f, ZephGetGameIniFileName()),
      m_DistanceToWalls("DistanceToWalls", MODULE_Section, 15.0f, ZephGetGameIniFileName()),
      m_PickRadius("PickRadius", MODULE_Section, 300.0f, ZephGetGameIniFileName()),
      m_MaxConnectionDistance("MaxConnectionDistance", MODULE_Section, 300.0f, ZephGetGameIniFileName()),
      m_MaxDegreesBetweenLinks("MaxDegreesBetweenLinks", MODULE_Section, 30.0f, ZephGetGameIniFileName()),
      m_MaxWayPointDistance("MaxWayPointDistance", MODULE_Section, 100.0f, ZephGetGameIniFileName()),
      m_MinPointToLineDistance("MinPointToLineDistance", MODULE_Section, 30.0f, ZephGetGameIniFileName()),
      m_MaxWayPointHeight("MaxWayPointHeight", MODULE_Section, 50.0f, ZephGetGameIniFileName())
{
}

CZephWayPointSettings* CZephWayPointSettings::Instance()
{
    if (m_Instance)
        return m_Instance;
    WEXTRACE_SCOPE();
    WEXASSERT(! m_Created);
    m_Instance = new CZephWayPointSettings();
    m_Created = true;
    return m_Instance;
}

void CZephWayPointSettings::DeleteInstance()
{
    // Deleting null does nothing, so this may run when no settings were requested, or twice.
    delete m_Instance;
    m_Instance = nullptr;
}

void CZephWayPointSettings::ResetForTests()
{
    DeleteInstance();
    // Without this the next Instance() would fail "! m_Created".
    m_Created = false;
}
