#pragma once
// CZephWayPointSettings: the run's way-point settings, section "WayPointSystem" of the
// game settings file. Made on the first request, once per run; the program entry
// deletes it after the application.

#include "WexObject.h"
#include "WexSetting.h"

class CZephWayPointSettings : public CWexObject
{
public:
    // Made on first use; a second making in one run fails "! m_Created".
    static CZephWayPointSettings* Instance();
    static void DeleteInstance();
    // Tests: none made yet.
    static void ResetForTests();

    CZephWayPointSettings(const CZephWayPointSettings&) = delete;
    CZephWayPointSettings& operator=(const CZephWayPointSettings&) = delete;

    // Seconds for which a way point's view of the player stays valid.
    float GetCacheTime() const { return m_CacheTime.GetFloat(); }
    // Half the width of the box swept by the box line of sight; its height is four times this.
    float GetDistanceToWalls() const { return m_DistanceToWalls.GetFloat(); }
    // Longest automatic link.
    float GetMaxConnectionDistance() const { return m_MaxConnectionDistance.GetFloat(); }
    // Least angle between two links of one way point.
    float GetMaxDegreesBetweenLinks() const { return m_MaxDegreesBetweenLinks.GetFloat(); }
    // Longest step along an automatic link.
    float GetMaxWayPointDistance() const { return m_MaxWayPointDistance.GetFloat(); }
    // Least distance of any other way point from a new link.
    float GetMinPointToLineDistance() const { return m_MinPointToLineDistance.GetFloat(); }
    // Largest height step of a link and depth of the floor probes.
    float GetMaxWayPointHeight() const { return m_MaxWayPointHeight.GetFloat(); }

private:
    CZephWayPointSettings();
    ~CZephWayPointSettings() override = default;

    CWexSetting m_CacheTime;
    CWexSetting m_DistanceToWalls;
    CWexSetting m_PickRadius; // kept in the settings file; nothing reads it
    CWexSetting m_MaxConnectionDistance;
    CWexSetting m_MaxDegreesBetweenLinks;
    CWexSetting m_MaxWayPointDistance;
    CWexSetting m_MinPointToLineDistance;
    CWexSetting m_MaxWayPointHeight;

    static CZephWayPointSettings* m_Instance;
    static bool m_Created;
};
