// A run of Level1_1 on Normal in which the hero, as the menu makes him, runs at the door
// "Door1" from the far side of its alcove with Up held: the door opens as he comes near
// and has risen clear of his head by the time he reaches it, so that he runs through
// without stopping against the panel for more than a moment.
#include "KdDemoRunTest.h"

#include "KDPlayer.h"

#include "dinput/DirectInput.h"

#include <algorithm>

namespace kd_game_test
{
namespace
{
// Behind the door, facing it (12 o'clock runs toward -z); the panel stands at z 100..108.
const kyVec3d BEHIND_THE_DOOR{88.0f, -128.0f, 230.0f};
constexpr float BEYOND_THE_DOOR_Z = 60.0f;
// Frames of 20 ms: the longest stop a running hero is allowed at the door.
constexpr int LONGEST_STOP_FRAMES = 3;
constexpr int MAX_RUN_FRAMES = 200;

using KdDoorPassRunTest = CKdDemoRunTest;

TEST_F(KdDoorPassRunTest, TheHeroRunningAtTheDoorInLevel1_1PassesThroughWithoutStopping)
{
    if (!PrepareDemoContent(0))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    WriteNormalPlayer();
    int runFrames = -1;
    int stopFrames = 0;
    int longestStop = 0;
    float lastZ = 0.0f;
    float stoppedAtZ = 0.0f;
    bool through = false;
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (!hero)
                return;
            if (runFrames < 0)
            {
                if (!hero->IsControlEnabled())
                    return;
                hero->PlaceAt(CZephPlayer::GetRaisedPosition(BEHIND_THE_DOOR), 0.0f);
                m_Host->PostKey(DIK_UP, true);
                runFrames = 0;
                lastZ = BEHIND_THE_DOOR.Z;
                return;
            }
            ++runFrames;
            const float z = hero->GetPosition().Z;
            // The first frames after the placing, he starts to run.
            if (runFrames > 5 && lastZ - z < 1.0f)
            {
                if (++stopFrames > longestStop)
                    stoppedAtZ = z;
                longestStop = std::max(longestStop, stopFrames);
            }
            else
                stopFrames = 0;
            lastZ = z;
            through = z < BEYOND_THE_DOOR_Z;
            if (through || runFrames == MAX_RUN_FRAMES)
            {
                m_Host->PostKey(DIK_UP, false);
                CZephApplication::Instance()->SetQuit(true);
            }
        });
    ASSERT_GE(runFrames, 0) << "the hero never had control";
    EXPECT_TRUE(through) << "he did not get through the door in " << runFrames << " frames; last z " << lastZ;
    EXPECT_LE(longestStop, LONGEST_STOP_FRAMES) << "he stood against the panel at z " << stoppedAtZ;
}
} // namespace
} // namespace kd_game_test
