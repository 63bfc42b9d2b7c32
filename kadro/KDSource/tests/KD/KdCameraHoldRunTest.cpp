// A run of Level1_1 on Normal in which the hero, as the menu makes him, backs against the
// far back wall and stands there: the camera, which cannot stand behind him, holds a clear
// spot from which it sees him, and keeps it while he stands, rather than losing it to a line
// of sight that ends in his own figure and shaking between two places from frame to frame.
#include "KdDemoRunTest.h"

#include "KdDop.h"
#include "KDPlayer.h"

#include "dinput/DirectInput.h"

#include <cmath>
#include <string>

namespace kd_game_test
{
namespace
{
// Frames of 20 ms: he is placed on the floor and backs for 1.4 s, then stands.
constexpr int PLACE_FRAME = 400;
constexpr int STAND_FRAME = 471;
// By then the camera has settled on the spot it holds; watched until the last frame.
constexpr int SETTLED_FRAME = 520;
constexpr int LAST_FRAME = 570;
const kyVec3d START_OF_THE_BACKING{88.0f, -128.0f, 0.0f};

class KdCameraHoldRunTest : public CKdDemoRunTest
{
};

TEST_F(KdCameraHoldRunTest, StandingWithHisBackToAWallTheHeroIsWatchedFromOneHeldSpot)
{
    if (!PrepareDemoContent(0))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    m_Game.WriteFile("Settings/Player1.ini", "[General]\r\nPlayerName=Tester\r\nGameType=0\r\n"
                                             "DifficultyLevel=1\r\n[PLAYER]\r\nHealth=10\r\nMaxHealth=10\r\n"
                                             "Life=3\r\n");
    int frames = 0;
    int framesNotHolding = 0;
    float largestStep = 0.0f;
    kyVec3d last{};
    kyVec3d standing{};
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (!hero)
                return;
            ++frames;
            if (frames == PLACE_FRAME)
            {
                hero->PlaceAt(CZephPlayer::GetRaisedPosition(START_OF_THE_BACKING), 0.0f);
                m_Host->PostKey(DIK_DOWN, true);
            }
            if (frames == STAND_FRAME)
                m_Host->PostKey(DIK_DOWN, false);
            const kyVec3d camera = hero->GetDop()->GetCameraPosition();
            if (frames == SETTLED_FRAME)
                standing = hero->GetPosition();
            if (frames > SETTLED_FRAME)
            {
                framesNotHolding += !hero->GetDop()->IsHolding();
                largestStep = std::fmax(largestStep, kyVec3d_Distance(&camera, &last));
            }
            last = camera;
            if (frames == LAST_FRAME)
                CZephApplication::Instance()->SetQuit(true);
        });
    ASSERT_EQ(frames, LAST_FRAME);
    // He reached the back wall and stood.
    EXPECT_GT(standing.Z, 220.0f);
    EXPECT_EQ(framesNotHolding, 0);
    EXPECT_LT(largestStep, 0.5f);
}
} // namespace
} // namespace kd_game_test
