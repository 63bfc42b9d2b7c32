// The missions of a sub level: kept by id, their entries said in order through the
// communicator, completed ones left out of the briefing of all.
#include "ZephCommunicatorTest.h"

#include "ZephCommMessageCell.h"
#include "ZephMission.h"
#include "ZephMissions.h"
#include "ZephSubLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class ZephMissionsTest : public zeph_comm_test::CZephCommunicatorTest
{
protected:
    // The keys of the queued message cells, in time-line order.
    std::vector<std::string> Said() const
    {
        std::vector<std::string> keys;
        for (CZephCommCell* cell : Cells())
            if (const auto* message = dynamic_cast<CZephCommMessageCell*>(cell))
                keys.push_back(message->GetMessage()->GetKey());
        return keys;
    }

    // The panel closed: the time line and the queue empty again.
    void ClosePanel()
    {
        m_Communicator->GetAnimator().Clear();
        m_Communicator->ClearLocks();
    }

    void SetUp() override
    {
        CZephCommunicatorTest::SetUp();
        m_Missions = std::make_unique<CZephMissions>();
    }

    void TearDown() override
    {
        m_Missions.reset();
        CZephCommunicatorTest::TearDown();
    }

    std::unique_ptr<CZephMissions> m_Missions;
};

TEST_F(ZephMissionsTest, MissionsAreKeptByIDAndSayTheirEntriesInOrder)
{
    if (!StartWith(Hud()))
        return;
    m_Missions->AddMission(2, "Hello", "default", -1);
    m_Missions->AddMission(1, "Briefing", "default", -1);
    m_Missions->AddMission(5, "Forty", "default", -1);
    m_Missions->AddMission(5, "Hello", "Parkeer", -1);
    m_Missions->AddMission(5, "Briefing", "Parkeer", 0);
    ASSERT_EQ(m_Missions->GetMissionCount(), 3);
    std::vector<int> ids;
    for (int i = 0; i < m_Missions->GetMissionCount(); ++i)
        ids.push_back(m_Missions->GetMission(i).GetID());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(m_Missions->FindMission(5), 2);
    EXPECT_EQ(m_Missions->FindMission(3), -1);
    const CZephMission& five = m_Missions->GetMission(2);
    ASSERT_EQ(five.GetMessages().size(), 3u);
    EXPECT_EQ(five.GetMessages()[2].PortraitName, "Parkeer");
    EXPECT_EQ(five.GetMessages()[2].VoiceNumber, 0);

    m_Missions->ShowMission(*m_Communicator, 5);
    EXPECT_EQ(Said(), (std::vector<std::string>{"Forty", "Hello", "Briefing"}));
    EXPECT_TRUE(m_Communicator->GetOpenRequest());
    // Shown again before the panel closed: nothing is queued twice.
    m_Missions->ShowMission(*m_Communicator, 5);
    EXPECT_EQ(Said().size(), 3u);

    ClosePanel();
    m_Missions->ShowMissions(*m_Communicator);
    EXPECT_EQ(Said(), (std::vector<std::string>{"Briefing", "Hello", "Forty", "Hello", "Briefing"}));

    EXPECT_WEXASSERT(CZephMission(9).Show(*m_Communicator), "m_Messages.Count() > 0");
}

TEST_F(ZephMissionsTest, CompletedMissionsAreLeftOutOfTheBriefingOfAll)
{
    if (!StartWith(Hud()))
        return;
    // An id never added neither says anything nor asks the panel to open.
    m_Communicator->SayText(4, "", false);
    ClosePanel();
    m_Missions->ShowMission(*m_Communicator, 9);
    EXPECT_TRUE(Said().empty());
    EXPECT_FALSE(m_Communicator->GetOpenRequest());
    m_Missions->CompleteMission(9);
    EXPECT_EQ(m_Missions->GetMissionCount(), 0);

    m_Missions->AddMission(1, "Briefing", "default", -1);
    m_Missions->AddMission(5, "Hello", "default", -1);
    m_Missions->CompleteMission(5);
    EXPECT_TRUE(m_Missions->GetMission(1).GetCompleted());
    m_Missions->ShowMissions(*m_Communicator);
    EXPECT_EQ(Said(), (std::vector<std::string>{"Briefing"}));
    // A completed mission is still shown on its own.
    m_Missions->ShowMission(*m_Communicator, 5);
    EXPECT_EQ(Said(), (std::vector<std::string>{"Briefing", "Hello"}));

    // All completed: nothing said, the panel asked all the same.
    ClosePanel();
    m_Missions->CompleteMission(1);
    m_Communicator->Update(m_Now, 0);
    ASSERT_FALSE(m_Communicator->GetOpenRequest());
    m_Missions->ShowMissions(*m_Communicator);
    EXPECT_TRUE(Said().empty());
    EXPECT_TRUE(m_Communicator->GetOpenRequest());
}

TEST_F(ZephMissionsTest, TheCurrentSubLevelsMissionsAreFoundThroughTheGame)
{
    if (!StartWith(Hud()))
        return;
    EXPECT_EQ(CZephMissions::GetMissions(), m_SubLevel->GetMissions());
    CZephApplication::Instance()->GetGame()->SetCurrentSubLevel(CZephGame::SubLevelPointer());
    try
    {
        CZephMissions::GetMissions();
        ADD_FAILURE() << "no sub level passed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetMessage(), "CZephMissions::GetMissions : Couldn't get sublevel.");
    }
}
} // namespace
