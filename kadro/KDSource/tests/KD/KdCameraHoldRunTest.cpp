// Runs of Level1_1 on Normal in which the hero, as the menu makes him, stands where the
// camera cannot stand behind him: backed against the far back wall, or facing the left of
// the room with the right wall at his back and the door panel between him and the spot the
// camera last had. The camera holds a clear spot from which it sees him, keeps it while he
// stands, rather than losing it to a line of sight that ends in his own figure and shaking
// between two places from frame to frame, and does not stop in front of the door panel on
// its way there, close behind his head.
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
// Frames of 20 ms: he is placed on the floor, backs for a while (or not), then stands.
constexpr int PLACE_FRAME = 400;
// By then the camera has settled on the spot it holds; watched until the last frame.
constexpr int SETTLED_FRAME = 580;
constexpr int LAST_FRAME = 630;

struct SHoldCase
{
    const char* m_Name;
    kyVec3d m_FloorPoint;
    // The clock direction he faces.
    float m_Heading;
    // Frames of backing (Down held) after the placing.
    int m_BackingFrames;
    // The least distance of the camera from him. The standing view sets it 1.7 hero
    // heights (98.5) behind him and a held spot keeps about that; against the back wall
    // it can only be over his head.
    float m_LeastDistance;
};

const SHoldCase HOLD_CASES[] = {
    {"BackToTheBackWall", {88.0f, -128.0f, 0.0f}, 0.0f, 120, 0.0f},
    {"DoorBetweenHimAndTheCamera", {40.0f, -128.0f, 64.0f}, 9.0f, 0, 60.0f},
};

class KdCameraHoldRunTest : public CKdDemoRunTest, public ::testing::WithParamInterface<SHoldCase>
{
};

TEST_P(KdCameraHoldRunTest, StandingWhereTheCameraCannotBeBehindHimTheHeroIsWatchedFromOneHeldSpot)
{
    const SHoldCase& hold = GetParam();
    if (!PrepareDemoContent(0))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    WriteNormalPlayer();
    int frames = 0;
    int framesNotHolding = 0;
    float largestStep = 0.0f;
    float leastDistance = 1.0e9f;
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
                hero->PlaceAt(CZephPlayer::GetRaisedPosition(hold.m_FloorPoint), hold.m_Heading);
                if (hold.m_BackingFrames > 0)
                    m_Host->PostKey(DIK_DOWN, true);
            }
            if (hold.m_BackingFrames > 0 && frames == PLACE_FRAME + hold.m_BackingFrames)
                m_Host->PostKey(DIK_DOWN, false);
            const kyVec3d camera = hero->GetDop()->GetCameraPosition();
            if (frames == SETTLED_FRAME)
                standing = hero->GetPosition();
            if (frames > SETTLED_FRAME)
            {
                const kyVec3d player = hero->GetPosition();
                framesNotHolding += !hero->GetDop()->IsHolding();
                largestStep = std::fmax(largestStep, kyVec3d_Distance(&camera, &last));
                leastDistance = std::fmin(leastDistance, kyVec3d_Distance(&camera, &player));
            }
            last = camera;
            if (frames == LAST_FRAME)
                CZephApplication::Instance()->SetQuit(true);
        });
    ASSERT_EQ(frames, LAST_FRAME);
    if (hold.m_BackingFrames > 0)
    {
        EXPECT_GT(standing.Z, 220.0f) << "he reached the back wall";
    }
    EXPECT_EQ(framesNotHolding, 0);
    EXPECT_LT(largestStep, 0.5f);
    EXPECT_GT(leastDistance, hold.m_LeastDistance) << "the camera stands close behind him";
}

INSTANTIATE_TEST_SUITE_P(Places, KdCameraHoldRunTest, ::testing::ValuesIn(HOLD_CASES),
                         [](const ::testing::TestParamInfo<SHoldCase>& a_Info)
                         { return std::string(a_Info.param.m_Name); });
} // namespace
} // namespace kd_game_test
