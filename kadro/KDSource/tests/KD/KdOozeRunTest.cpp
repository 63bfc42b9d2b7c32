// Runs of Level1_1 on Normal in which the hero, as the menu makes him, stands in the ooze
// pool by the right wall while the frames take as long as a slow or uneven machine makes
// them: the health he loses in a stretch of game time is the pool's 1.5 a second times
// its length, whatever the frames.
#include "KdDemoRunTest.h"

#include "KDPlayer.h"
#include "ZephPlayerGameProperties.h"

#include <string>
#include <vector>

namespace kd_game_test
{
namespace
{
// GAME.INI's OozeDamagePerSecond of the demo.
constexpr float OOZE_PER_SECOND = 1.5f;
// Game time in the pool that is watched, after he is placed and has settled in it.
constexpr int WATCHED_MS = 3000;
constexpr int SETTLE_MS = 500;
const kyVec3d IN_THE_POOL{72.0f, -128.0f, -120.0f};

struct SFrameCase
{
    const char* m_Name;
    // Game time each frame takes, in turn; beyond the usual 20 ms the clock is moved on.
    std::vector<DWORD> m_FrameMs;
};

const SFrameCase FRAME_CASES[] = {
    {"Steady50Fps", {20}},
    {"Steady30Fps", {33}},
    {"Steady8Fps", {125}},
    {"Uneven", {20, 70, 250, 40, 20, 160}},
    {"LongFrames", {20, 20, 480, 20, 350}},
};

class KdOozeRunTest : public CKdDemoRunTest, public ::testing::WithParamInterface<SFrameCase>
{
};

TEST_P(KdOozeRunTest, TheHeroStandingInTheOozeLosesItsDamagePerSecondTimesTheSeconds)
{
    const SFrameCase& frameCase = GetParam();
    if (!PrepareDemoContent(0))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    WriteNormalPlayer();
    int frames = 0;
    int placedAt = -1;
    int startTime = 0;
    int endTime = 0;
    float startHealth = 0.0f;
    float endHealth = 0.0f;
    unsigned contentsAtEnd = 0;
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (!hero)
                return;
            const DWORD frameMs =
                frameCase.m_FrameMs[static_cast<size_t>(frames) % frameCase.m_FrameMs.size()];
            ++frames;
            if (frameMs > 20)
                LengthenNextFrame(frameMs - 20);
            const int now = hero->GetLastFrameCallTime();
            if (placedAt < 0 && hero->IsControlEnabled())
            {
                hero->PlaceAt(CZephPlayer::GetRaisedPosition(IN_THE_POOL), 0.0f);
                placedAt = now;
            }
            if (placedAt < 0)
                return;
            if (startTime == 0 && now - placedAt >= SETTLE_MS)
            {
                startTime = now;
                startHealth = hero->GetGameProperties()->GetHealth();
            }
            if (startTime != 0 && now - startTime >= WATCHED_MS)
            {
                endTime = now;
                endHealth = hero->GetGameProperties()->GetHealth();
                contentsAtEnd = hero->GetContentFlags();
                CZephApplication::Instance()->SetQuit(true);
            }
            if (frames > 20000)
                CZephApplication::Instance()->SetQuit(true);
        });
    ASSERT_NE(endTime, 0) << "the watch did not end in " << frames << " frames";
    EXPECT_EQ(contentsAtEnd & 0x20000u, 0x20000u) << "he stands in the ooze";
    const float seconds = static_cast<float>(endTime - startTime) * 0.001f;
    EXPECT_NEAR(startHealth - endHealth, OOZE_PER_SECOND * seconds, 0.05f)
        << "health " << startHealth << " -> " << endHealth << " in " << seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, KdOozeRunTest, ::testing::ValuesIn(FRAME_CASES),
                         [](const ::testing::TestParamInfo<SFrameCase>& a_Info)
                         { return std::string(a_Info.param.m_Name); });
} // namespace
} // namespace kd_game_test
