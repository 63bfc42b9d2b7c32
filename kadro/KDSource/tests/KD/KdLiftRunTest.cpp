// Runs of Level1_1 on Normal in which the hero, as the menu makes him, walks onto the lift
// as a player does: sideways from the save spot across it and on against the left wall, or
// straight at it from just before it. The lift he stepped onto carries him up to the ledge
// beside the button.
#include "KdDemoRunTest.h"

#include "KDPlayer.h"

#include "dinput/DirectInput.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace kd_game_test
{
namespace
{
// The ledge's top, which the lift's platform reaches.
constexpr float LEDGE_TOP = -28.0f;
// Frames of 20 ms: the hero has control by the first; the keys are held from there on; the
// lift has risen for its two seconds and waited at the top by the second.
constexpr int WALK = 400;
constexpr int LAST_FRAME = 560;

struct SApproach
{
    const char* m_Name;
    kyVec3d m_From; // looking down the room (12 o'clock)
    std::vector<int> m_Keys;
};

std::ostream& operator<<(std::ostream& a_Out, const SApproach& a_Approach)
{
    return a_Out << a_Approach.m_Name;
}

// Sideways (walking, the slower step: he reaches the wall as the lift has begun to rise),
// from between the save spot and the lift; straight ahead, from a step before the lift's
// front, so that he touches it before he is up to speed.
const SApproach APPROACHES[] = {
    {"SidewaysAgainstTheWall", {-40.0f, -128.0f, 58.0f}, {DIK_LSHIFT, DIK_LEFT}},
    {"StraightFromCloseBy", {-96.0f, -128.0f, 112.0f}, {DIK_UP}},
};

class KdLiftRunTest : public CKdDemoRunTest, public ::testing::WithParamInterface<SApproach>
{
};

TEST_P(KdLiftRunTest, TheHeroWhoWalksOntoTheLiftRidesUpToTheLedge)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    WriteNormalPlayer();
    const SApproach& approach = GetParam();
    int frames = 0;
    float highestFeet = -1000.0f;
    kyVec3d heroAtEnd{};
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (hero == nullptr)
                return;
            ++frames;
            if (frames == WALK)
            {
                hero->PlaceAt(CZephPlayer::GetRaisedPosition(approach.m_From), 0.0f);
                for (const int key : approach.m_Keys)
                    m_Host->PostKey(key, true);
            }
            const kyVec3d at = hero->GetPosition();
            if (frames > WALK)
                highestFeet = std::max(highestFeet, at.Y + hero->GetCollision().GetExtBox().Min.Y);
            if (frames == LAST_FRAME)
            {
                heroAtEnd = at;
                for (const int key : approach.m_Keys)
                    m_Host->PostKey(key, false);
                CZephApplication::Instance()->SetQuit(true);
            }
        });

    ASSERT_EQ(frames, LAST_FRAME);
    EXPECT_GT(highestFeet, LEDGE_TOP - 8.0f)
        << "the hero at the end: (" << heroAtEnd.X << ", " << heroAtEnd.Y << ", " << heroAtEnd.Z << ")";
}

INSTANTIATE_TEST_SUITE_P(Approaches, KdLiftRunTest, ::testing::ValuesIn(APPROACHES),
                         [](const ::testing::TestParamInfo<SApproach>& a_Info)
                         { return a_Info.param.m_Name; });
} // namespace
} // namespace kd_game_test
