// End to end on the headless host: the real game in Dutch pauses its game state and
// shows its loading screen; both presented frames are saved as PNG files to look at.
#include "KdGameTest.h"

#include "ZephGameState_GS_LOADING.h"
#include "ZephGameState_GS_PAUSE.h"
#include "ZephScreenShot.h"

#include "dinput/DirectInput.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace kd_game_test
{
namespace
{
struct SBox
{
    int m_Left = 1 << 30;
    int m_Top = 1 << 30;
    int m_Right = -1;
    int m_Bottom = -1;
    int m_Count = 0;

    void Add(int a_X, int a_Y)
    {
        m_Left = std::min(m_Left, a_X);
        m_Right = std::max(m_Right, a_X);
        m_Top = std::min(m_Top, a_Y);
        m_Bottom = std::max(m_Bottom, a_Y);
        ++m_Count;
    }
    bool Contains(int a_X, int a_Y, int a_Margin) const
    {
        return a_X >= m_Left - a_Margin && a_X <= m_Right + a_Margin && a_Y >= m_Top - a_Margin &&
               a_Y <= m_Bottom + a_Margin;
    }
    int CentreX() const { return (m_Left + m_Right) / 2; }
    int CentreY() const { return (m_Top + m_Bottom) / 2; }
};

uint32_t Channel(uint32_t a_Pixel, int a_Shift)
{
    return (a_Pixel >> a_Shift) & 0xFF;
}

bool IsWhite(uint32_t a_Pixel)
{
    return Channel(a_Pixel, 16) >= 230 && Channel(a_Pixel, 8) >= 230 && Channel(a_Pixel, 0) >= 230;
}

bool IsBlack(uint32_t a_Pixel)
{
    return Channel(a_Pixel, 16) < 12 && Channel(a_Pixel, 8) < 12 && Channel(a_Pixel, 0) < 12;
}

class CKdScreenShotTest : public CKdGameTest
{
protected:
    // The presented frame, saved in the game folder and copied to /tmp for a person.
    const host::HeadlessHost::Frame& SaveFrame(const std::string& a_Name)
    {
        const host::HeadlessHost::Frame& frame = m_Host->GetLastFrame();
        const std::filesystem::path path = m_Game.HostPath(a_Name);
        EXPECT_TRUE(zeph_testing::WriteFramePng(frame, path));
        std::error_code error;
        std::filesystem::copy_file(path, std::filesystem::path("/tmp") / a_Name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        return frame;
    }

    // The box of the pixels that pass the test.
    template <class TTest> static SBox Find(const host::HeadlessHost::Frame& a_Frame, TTest a_Test)
    {
        SBox box;
        for (int y = 0; y < a_Frame.Height; ++y)
            for (int x = 0; x < a_Frame.Width; ++x)
                if (a_Test(a_Frame.Pixels[static_cast<size_t>(y) * a_Frame.Width + x] & 0xFFFFFF))
                    box.Add(x, y);
        return box;
    }
};

TEST_F(CKdScreenShotTest, TheDutchPauseShowsPauzeOutlinedOverTheBlackBitmapAndEscapeEndsIt)
{
    StartGame("[General]\nLanguage=NL\n");
    if (IsSkipped())
        return;
    EnterGameState();
    CKDGame* game = Game();
    auto* pause = dynamic_cast<CZephGameState_GS_PAUSE*>(game->GetState(GS_PAUSE));
    ASSERT_NE(pause, nullptr);
    pause->SetBackgroundState(game->GetState(GS_GAME));
    pause->Enter();
    pause->Handle();
    EXPECT_FALSE(pause->DoIsFinished());
    EXPECT_EQ(pause->GetScreen().GetText(), "Pauze");

    const host::HeadlessHost::Frame& frame = SaveFrame("states-pause.png");
    ASSERT_EQ(frame.Width, 640);
    ASSERT_EQ(frame.Height, 480);
    const SBox white = Find(frame, IsWhite);
    EXPECT_GT(white.m_Count, 300);
    EXPECT_NEAR(white.CentreX(), 320, 8) << "centred";
    EXPECT_NEAR(white.CentreY(), 240, 16) << "centred";
    const SBox black = Find(frame, IsBlack);
    EXPECT_GT(black.m_Count, 100) << "outlined";
    EXPECT_TRUE(white.Contains(black.m_Left, black.m_Top, 4) &&
                white.Contains(black.m_Right, black.m_Bottom, 4))
        << "the black is the text's outline";
    const uint32_t background = m_Host->GetLastFrame().Pixels[10 * 640 + 10] & 0xFFFFFF;
    EXPECT_TRUE(Channel(background, 16) >= 16 && Channel(background, 16) <= 64)
        << std::hex << background << ": the black bitmap";

    m_Host->PostKey(DIK_ESCAPE, true);
    pause->Handle();
    m_Host->PostKey(DIK_ESCAPE, false);
    EXPECT_TRUE(pause->DoIsFinished()) << "Escape ends the pause";
    pause->Leave();
    pause->SetBackgroundState(nullptr);
}

TEST_F(CKdScreenShotTest, TheFrameworksDutchLoadingScreenShowsEvenGeduldAndTheBar)
{
    StartGame("[General]\nLanguage=NL\n");
    if (IsSkipped())
        return;
    EnterGameState();
    // The framework's loading screen, on which the game's own screens build.
    const auto loading = std::make_unique<CZephGameState_GS_LOADING>(Game(), GS_LOADING, "GS_LOADING");
    loading->Enter();
    loading->Handle();
    EXPECT_EQ(loading->GetText(), "Even geduld..");
    Step() = 0;
    Now() = *loading->GetStartTime() + 2550;
    loading->Handle();
    EXPECT_FLOAT_EQ(loading->GetBarRight(), 0.5f) << "the bar at 50";

    const host::HeadlessHost::Frame& frame = SaveFrame("states-loading.png");
    ASSERT_EQ(frame.Width, 640);
    const SBox white = Find(frame, IsWhite);
    EXPECT_GT(white.m_Count, 300);
    EXPECT_NEAR(white.CentreX(), 320, 8);
    EXPECT_NEAR(white.CentreY(), 240, 16);
    const SBox bar =
        Find(frame, [](uint32_t a_Pixel) { return Channel(a_Pixel, 8) > 100 && Channel(a_Pixel, 16) < 80; });
    EXPECT_NEAR(bar.m_Left, 192, 2);
    EXPECT_NEAR(bar.m_Right, 320, 2);
    EXPECT_NEAR(bar.m_Top, 384, 2);
    EXPECT_NEAR(bar.m_Bottom, 393, 2);
}
} // namespace
} // namespace kd_game_test
