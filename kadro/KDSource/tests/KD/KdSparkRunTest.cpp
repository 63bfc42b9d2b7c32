// The spark spot of Level1_1 in a whole run of "kadro -game" on the demo content: from the
// hero's start the spot lies in view above his head, and while a burst's flare is at its
// brightest the upper half of the view holds white-hot pixels, which it lacks between
// bursts.
#include "KdDemoRunTest.h"

#include "ZephSpark.h"
#include "ZephSparkGenerator.h"
#include "ZephSubLevel.h"

#include <gmock/gmock.h>

namespace kd_game_test
{
namespace
{
constexpr int MAX_PLAY_FRAMES = 600;
// The flare's alpha is at least half its full value in this stretch of its flash.
constexpr float BRIGHT_FROM_MS = 35.0f;
constexpr float BRIGHT_TO_MS = 105.0f;

// White-hot pixels in the upper half of the frame, above the hero and the message lines.
int MODULE_WhiteHotAbove(const host::HeadlessHost::Frame& a_Frame)
{
    int count = 0;
    for (int y = 0; y < a_Frame.Height / 2; ++y)
        for (int x = 0; x < a_Frame.Width; ++x)
        {
            const uint32_t pixel = a_Frame.Pixels[static_cast<size_t>(y * a_Frame.Width + x)];
            const int red = static_cast<int>((pixel >> 16) & 0xFF);
            const int green = static_cast<int>((pixel >> 8) & 0xFF);
            const int blue = static_cast<int>(pixel & 0xFF);
            count += red >= 230 && green >= 210 && blue >= 150 ? 1 : 0;
        }
    return count;
}

struct SBurstState
{
    bool m_Bright = false; // a flare at the height of its flash
    bool m_Quiet = true;   // no generator and no spark
};

SBurstState MODULE_BurstState(CZephSubLevel& a_SubLevel)
{
    SBurstState state;
    for (const CZephGONode* node = a_SubLevel.GetGameObjects().GetHead(); node; node = node->m_Next)
    {
        if (const auto* generator = dynamic_cast<const CZephSparkGenerator*>(node->m_Object))
        {
            state.m_Quiet = false;
            state.m_Bright |= generator->GetBurstDone() && generator->GetFlareShown() &&
                              generator->GetFlareTime() >= BRIGHT_FROM_MS &&
                              generator->GetFlareTime() <= BRIGHT_TO_MS;
        }
        if (dynamic_cast<const CZephSpark*>(node->m_Object))
            state.m_Quiet = false;
    }
    return state;
}

class KdSparkRunTest : public CKdDemoRunTest
{
};

// The brightest burst and a quiet frame are saved for a person to look at
// ("/tmp/spark-burst.png" and "/tmp/spark-quiet.png").
TEST_F(KdSparkRunTest, Level1_1SparkSpotFlaresWhiteHotInTheHerosViewFromHisStart)
{
    ASSERT_TRUE(PrepareDemoContent(1));
    int frames = 0;
    int brightFrames = 0;
    int brightPixels = 0;
    int quietFrames = 0;
    int quietPixels = 0;
    int mostPixels = -1;
    Frame burst;
    Frame quiet;
    RunGame(
        [&](const Frame& a_Frame)
        {
            CKDGame* game = Game();
            if (game->GetCurrentState() != GS_GAME || game->GetCurrentSubLevel().IsNull())
                return;
            if (++frames > MAX_PLAY_FRAMES)
                CZephApplication::Instance()->SetQuit(true);
            const SBurstState state = MODULE_BurstState(*game->GetCurrentSubLevel());
            const int pixels = MODULE_WhiteHotAbove(a_Frame);
            if (state.m_Bright)
            {
                ++brightFrames;
                brightPixels += pixels;
                if (pixels > mostPixels)
                {
                    mostPixels = pixels;
                    burst = a_Frame;
                }
            }
            else if (state.m_Quiet)
            {
                ++quietFrames;
                quietPixels += pixels;
                quiet = a_Frame;
            }
        });

    ASSERT_GT(brightFrames, 5);
    ASSERT_GT(quietFrames, 5);
    EXPECT_TRUE(KeepFrame(burst, "spark-burst.png"));
    EXPECT_TRUE(KeepFrame(quiet, "spark-quiet.png"));
    const double brightMean = static_cast<double>(brightPixels) / brightFrames;
    const double quietMean = static_cast<double>(quietPixels) / quietFrames;
    EXPECT_GT(brightMean, quietMean + 3.0) << "between bursts " << quietMean;
}
} // namespace
} // namespace kd_game_test
