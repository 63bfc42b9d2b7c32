// A run of Level1_1 on Normal in which the hero, as the menu makes him, steps sideways from
// the save spot to the left wall, across the lift, and keeps stepping against the wall: the
// lift he stepped onto carries him up to the ledge beside the button.
#include "KdDemoRunTest.h"

#include "KDPlayer.h"
#include "ZephModel.h"

#include "dinput/DirectInput.h"

#include <algorithm>

namespace kd_game_test
{
namespace
{
// Between the save spot and the lift, looking down the room (12 o'clock), the lift on his
// left.
const kyVec3d BESIDE_THE_LIFT{-40.0f, -128.0f, 58.0f};
// The ledge's top, which the lift's platform reaches.
constexpr float LEDGE_TOP = -28.0f;
// Frames of 20 ms: the hero has control by the first; left is held from there on, walking
// (the slower sideways step reaches the wall as the lift has begun to rise); the lift
// has risen for its two seconds and waited at the top by the second.
constexpr int WALK = 400;
constexpr int LAST_FRAME = 560;

using KdLiftRunTest = CKdDemoRunTest;

TEST_F(KdLiftRunTest, SteppingOntoTheLiftAgainstTheWallTheHeroRidesUpToTheLedge)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    m_Game.WriteFile("Settings/Player1.ini", "[General]\r\nPlayerName=Tester\r\nGameType=0\r\n"
                                             "DifficultyLevel=1\r\n[PLAYER]\r\nHealth=10\r\nMaxHealth=10\r\n"
                                             "Life=3\r\n");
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
                hero->PlaceAt(CZephPlayer::GetRaisedPosition(BESIDE_THE_LIFT), 0.0f);
                m_Host->PostKey(DIK_LSHIFT, true);
                m_Host->PostKey(DIK_LEFT, true);
            }
            const kyVec3d at = hero->GetPosition();
            if (frames > WALK)
                highestFeet = std::max(highestFeet, at.Y + hero->GetCollision().GetExtBox().Min.Y);
            if (frames == LAST_FRAME)
            {
                heroAtEnd = at;
                m_Host->PostKey(DIK_LEFT, false);
                m_Host->PostKey(DIK_LSHIFT, false);
                CZephApplication::Instance()->SetQuit(true);
            }
        });

    ASSERT_EQ(frames, LAST_FRAME);
    EXPECT_LT(heroAtEnd.X, -100.0f) << "the hero walked across the lift to the wall";
    EXPECT_GT(highestFeet, LEDGE_TOP - 8.0f)
        << "the hero at the end: (" << heroAtEnd.X << ", " << heroAtEnd.Y << ", " << heroAtEnd.Z << ")";
}
} // namespace
} // namespace kd_game_test
