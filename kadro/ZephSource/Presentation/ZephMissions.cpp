// The missions of a sub level.
#include "ZephMissions.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexReleaseStep.h"
#include "ZephApplication.h"
#include "ZephCommunicator.h"
#include "ZephGame.h"
#include "ZephMission.h"

#include <memory>

// The list is given two functions: one compares an id with a mission's id, the other gets the id
// of a mission. A mission's id must not change while it is listed, and the class offers no way to
// change it.
CZephMissions::CZephMissions()
    : m_Missions([](const int& a_ID, CZephMission* const& a_Mission)
                 { return WexCompareInt(a_ID, a_Mission->GetID()); },
                 [](CZephMission* const& a_Mission) { return a_Mission->GetID(); })
{
}

CZephMissions::~CZephMissions()
{
    WexReleaseStep("CZephMissions::~CZephMissions()", [this] { WEXASSERT(!m_Missions.GetIsLocked()); });
    // The list holds bare pointers, so the missions are deleted here and the dangling pointers
    // removed after that.
    for (CZephMission* mission : m_Missions)
        delete mission;
    m_Missions.RemoveAll();
}

CZephMissions* CZephMissions::GetMissions()
{
    const CZephGame::SubLevelPointer& subLevel =
        CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
    WEXASSERT_MSG(subLevel.IsNotNull(), "CZephMissions::GetMissions : Couldn't get sublevel.");
    CZephMissions* missions = subLevel->GetMissions();
    WEXASSERT_MSG(missions != NULL, "CZephMissions::GetMissions : Couldn't get missions.");
    return missions;
}

void CZephMissions::AddMission(int a_ID, const std::string& a_MessageName, const std::string& a_PortraitName,
                               int a_VoiceNumber)
{
    const int index = FindMission(a_ID);
    if (index != -1)
    {
        m_Missions[index]->AddMessage(a_MessageName, a_PortraitName, a_VoiceNumber);
        return;
    }
    auto mission = std::make_unique<CZephMission>(a_ID);
    // The first entry goes in before the mission is listed, so a mission made here has something
    // to say when it is shown.
    mission->AddMessage(a_MessageName, a_PortraitName, a_VoiceNumber);
    // The smart pointer still owns the mission while the list adds it, so a throwing Add does not
    // leak it; only then is ownership given up.
    m_Missions.Add(mission.get());
    mission.release();
}

void CZephMissions::CompleteMission(int a_ID)
{
    const int index = FindMission(a_ID);
    if (index != -1)
        m_Missions[index]->SetCompleted(true);
}

void CZephMissions::ShowMission(CZephCommunicator& a_Communicator, int a_ID)
{
    const int index = FindMission(a_ID);
    if (index == -1)
        return;
    // The messages are handed over first, then the panel is asked to open.
    m_Missions[index]->Show(a_Communicator);
    a_Communicator.RequestOpen();
}

void CZephMissions::ShowMissions(CZephCommunicator& a_Communicator)
{
    // Runs in ascending id order. The request to open follows even when all missions are completed
    // and nothing was said.
    for (const CZephMission* mission : m_Missions)
        if (!mission->GetCompleted())
            mission->Show(a_Communicator);
    a_Communicator.RequestOpen();
}

int CZephMissions::FindMission(int a_ID) const
{
    bool exists = false;
    const int index = m_Missions.FindIndex(a_ID, exists);
    // The flag decides, not the index. With ids 10, 20 and 30, looking for 20 gives 1 and looking
    // for 25 gives -1.
    return exists ? index : -1;
}
