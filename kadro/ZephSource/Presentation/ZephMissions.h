#pragma once
// CZephMissions: the missions of one sub level in ascending order of id, which the
// level script adds to, completes and shows through the communicator. Each sub level
// owns one, made empty with it; it owns its missions.

#include "WexObject.h"
#include "WexSortedList.h"

#include <string>

class CZephCommunicator;
class CZephMission;

class CZephMissions : public CWexObject
{
public:
    CZephMissions();
    ~CZephMissions() override;
    CZephMissions(const CZephMissions&) = delete;
    CZephMissions& operator=(const CZephMissions&) = delete;

    // The missions of the current sub level; asserts that there are a sub level and its
    // missions.
    static CZephMissions* GetMissions();

    // Appends the entry to the mission of that id, made when there is none.
    void AddMission(int a_ID, const std::string& a_MessageName, const std::string& a_PortraitName,
                    int a_VoiceNumber);
    // An id without a mission is ignored.
    void CompleteMission(int a_ID);
    // Says the mission's entries (completed or not) and asks the panel to open; nothing
    // for an id without a mission.
    void ShowMission(CZephCommunicator& a_Communicator, int a_ID);
    // Says every mission not completed, by id, then asks the panel to open.
    void ShowMissions(CZephCommunicator& a_Communicator);
    // The same four, by the names of the level scripts' commands.
    void AddMessage(int a_ID, const std::string& a_MessageName, const std::string& a_PortraitName,
                    int a_VoiceNumber)
    {
        AddMission(a_ID, a_MessageName, a_PortraitName, a_VoiceNumber);
    }
    void Complete(int a_ID) { CompleteMission(a_ID); }
    void Show(CZephCommunicator& a_Communicator, int a_ID) { ShowMission(a_Communicator, a_ID); }
    void ShowAll(CZephCommunicator& a_Communicator) { ShowMissions(a_Communicator); }
    // The index in id order, or -1.
    int FindMission(int a_ID) const;

    int GetMissionCount() const { return m_Missions.Count(); }
    const CZephMission& GetMission(int a_Index) const { return *m_Missions[a_Index]; }

private:
    CWexSortedList<CZephMission*, int> m_Missions;
};
