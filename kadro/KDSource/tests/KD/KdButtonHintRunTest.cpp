// A run of Level1_1 on Normal in which the hero, as the menu makes him, walks into the save
// spot beside the lift once the briefing is over: the guide then points him at the button
// above the ledge, which opens the vault and its secret; until then that hint is not said.
#include "KdDemoRunTest.h"

#include "KDPlayer.h"
#include "ZephCommMessage.h"
#include "ZephCommunicator.h"

#include <string>
#include <vector>

namespace kd_game_test
{
namespace
{
// Inside the save spot's trigger volume, on the floor.
const kyVec3d IN_THE_SAVE_SPOT{-36.0f, -128.0f, 70.0f};
// Frames of 20 ms: the briefing is over by the first, the run ends at the second.
constexpr int WALK_IN_FRAME = 700;
constexpr int LAST_FRAME = 1200;

class KdButtonHintRunTest : public CKdDemoRunTest
{
protected:
    // Each message key the communicator shows, once per showing, with the frame.
    void See(CKDPlayer& a_Hero)
    {
        if (++m_Frames == WALK_IN_FRAME)
            a_Hero.PlaceAt(CZephPlayer::GetRaisedPosition(IN_THE_SAVE_SPOT), 0.0f);
        if (m_Frames == LAST_FRAME)
            CZephApplication::Instance()->SetQuit(true);
        const CZephCommunicator* communicator = a_Hero.GetCommunicator();
        const bool open = communicator && communicator->GetState() == CZephCommunicator::STATE_OPEN;
        const std::string key =
            open ? communicator->GetMessage(communicator->GetCurrentIndex())->GetKey() : "";
        if (!key.empty() && (m_Shown.empty() || m_Shown.back().first != key))
            m_Shown.emplace_back(key, m_Frames);
    }

    int m_Frames = 0;
    std::vector<std::pair<std::string, int>> m_Shown;
};

TEST_F(KdButtonHintRunTest, WalkingIntoTheSaveSpotOfLevel1_1TheGuidePointsAtTheButton)
{
    if (!PrepareDemoContent(0))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    WriteNormalPlayer();
    RunGame(
        [this](const Frame&)
        {
            CountFrame();
            if (CKDPlayer* hero = HeroInPlay())
                See(*hero);
        });
    ASSERT_EQ(m_Frames, LAST_FRAME);
    std::vector<std::string> before, after;
    for (const auto& [key, frame] : m_Shown)
        (frame < WALK_IN_FRAME ? before : after).push_back(key);
    EXPECT_EQ(before, std::vector<std::string>{"Briefing1"});
    EXPECT_EQ(after, std::vector<std::string>{"Hint1"});
}
} // namespace
} // namespace kd_game_test
