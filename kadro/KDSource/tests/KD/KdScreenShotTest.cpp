// End to end on the headless host: the real game in Dutch pauses its game state and
// shows the framework's loading screen, and the game's loading, results and retry
// screens show what their files place; the presented frames are saved as PNG files to
// look at.
#include "KdGStateLOADING.h"
#include "KdGStateRESTART.h"
#include "KdGStateRESULTS.h"
#include "KdScreenTest.h"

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
// The smallest box around the pixels added to it, sides included, with their number. While m_Count
// is 0 the sides mean nothing.
struct SBox
{
    // The sides start crossed over, left and top far right of any pixel and right and bottom at
    // -1, so the first pixel added sets all four.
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
    // With a margin the box is taken that much wider on each side, so a_Margin 4 accepts a point
    // four pixels outside it.
    bool Contains(int a_X, int a_Y, int a_Margin) const
    {
        return a_X >= m_Left - a_Margin && a_X <= m_Right + a_Margin && a_Y >= m_Top - a_Margin &&
               a_Y <= m_Bottom + a_Margin;
    }
    // For an empty box this gives a number in the hundreds of millions, so a check for the middle
    // of the screen fails when no pixel was found.
    int CentreX() const { return (m_Left + m_Right) / 2; }
    int CentreY() const { return (m_Top + m_Bottom) / 2; }
};

// Takes the eight bits that start at a_Shift: for 0x123456 a shift of 16 gives 0x12, 8 gives 0x34
// and 0 gives 0x56.
uint32_t Channel(uint32_t a_Pixel, int a_Shift)
{
    return (a_Pixel >> a_Shift) & 0xFF;
}

// All three channels must be high, so a strongly coloured pixel such as the yellow bar does not
// count as white.
bool IsWhite(uint32_t a_Pixel)
{
    return Channel(a_Pixel, 16) >= 230 && Channel(a_Pixel, 8) >= 230 && Channel(a_Pixel, 0) >= 230;
}

// The limit lies under the 16 that the pause's dark background has at least, so that the
// background is not taken for a text's outline.
bool IsBlack(uint32_t a_Pixel)
{
    return Channel(a_Pixel, 16) < 12 && Channel(a_Pixel, 8) < 12 && Channel(a_Pixel, 0) < 12;
}

// Each test brings one screen to a known moment, saves the presented frame and then checks the
// positions of colours in it, by single pixels or by the box around all pixels of a kind.
class CKdScreenShotTest : public CKdScreenTest
{
protected:
    // The presented frame, saved in the game folder and copied to /tmp for a person.
    const host::HeadlessHost::Frame& SaveFrame(const std::string& a_Name)
    {
        const host::HeadlessHost::Frame& frame = m_Host->GetLastFrame();
        const std::filesystem::path path = m_Game.HostPath(a_Name);
        EXPECT_TRUE(zeph_testing::WriteFramePng(frame, path));
        // With an error code the copy does not throw, and the code is not looked at: a host
        // without /tmp loses the copy but the test goes on. Writing the PNG in the game folder is
        // checked.
        std::error_code error;
        std::filesystem::copy_file(path, std::filesystem::path("/tmp") / a_Name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        return frame;
    }

    // The box of the pixels that pass the test.
    template <class TTest> static SBox Find(const host::HeadlessHost::Frame& a_Frame, TTest a_Test)
    {
        // When no pixel passes, the box comes back with a count of 0. The top byte of each pixel
        // is masked off, so a test sees the three colour channels alone.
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
    // The pause is given the game state as its background before it is entered, and the link is
    // taken away again after it is left.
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
    // Two opposite corners of the black box within four pixels of the white one mean that the
    // whole black box is, so there is no black anywhere else on the screen.
    EXPECT_TRUE(white.Contains(black.m_Left, black.m_Top, 4) &&
                white.Contains(black.m_Right, black.m_Bottom, 4))
        << "the black is the text's outline";
    // The pixel at (10, 10) is far from the text in the middle and so shows the background alone.
    const uint32_t background = m_Host->GetLastFrame().Pixels[10 * 640 + 10] & 0xFFFFFF;
    EXPECT_TRUE(Channel(background, 16) >= 16 && Channel(background, 16) <= 64)
        << std::hex << background << ": the black bitmap";

    // The key is pressed before the state is handled, so that this pass reads it, and let go
    // afterwards so that it is not still down later.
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
    // With a step of 0 the clock stays where Now() puts it, so the state sees exactly 2550 ms
    // since its start.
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
    // The second condition keeps the white text out: white is high in both channels, the bar in
    // just one of them.
    const SBox bar =
        Find(frame, [](uint32_t a_Pixel) { return Channel(a_Pixel, 8) > 100 && Channel(a_Pixel, 16) < 80; });
    EXPECT_NEAR(bar.m_Left, 192, 2);
    // A right side of 0.5 on a screen 640 wide is pixel 320.
    EXPECT_NEAR(bar.m_Right, 320, 2);
    EXPECT_NEAR(bar.m_Top, 384, 2);
    EXPECT_NEAR(bar.m_Bottom, 393, 2);
}

// Pictures and texts of the game's screens, laid out as the demo content does.
constexpr zeph_engine_test::SColor BACKGROUND{0, 0, 128};
// Values that both the 16-bit and the alpha textures keep within the colour test.
constexpr zeph_engine_test::SColor PICTURE{0, 136, 0};
// Also the second frame of the buttons in the retry test, where it marks the chosen one.
constexpr zeph_engine_test::SColor BAR{255, 255, 0};
// The two logo colours are the frames of one strip, English above Dutch, so the colour found on
// the screen tells which language's frame was drawn.
constexpr zeph_engine_test::SColor LOGO_EN{255, 0, 255};
constexpr zeph_engine_test::SColor LOGO_NL{0, 255, 255};

bool Near(uint32_t a_Pixel, zeph_engine_test::SColor a_Color)
{
    return zeph_engine_test::IsColor(a_Pixel, a_Color);
}

TEST_F(CKdScreenShotTest, TheLoadingScreenShowsTheSubLevelsPictureAndNameOverItsBackground)
{
    StartGame("[General]\nLanguage=NL\n");
    if (IsSkipped())
        return;
    // The logo is centred at 192 to 448 across and 20 to 84 down, the picture of sub level 2 at
    // 220 to 420 and 120 to 270, and the bar runs from 120 to 520. The pixels checked below are
    // chosen inside these areas.
    WriteSettings("Loading.ini",
                  "[General]\nImageBgnd.FileName=bgnd\nImageBgnd.Width=640\nImageBgnd.Height=480\n"
                  "ImageLogo.FileName=logo\nImageLogo.X=-1\nImageLogo.Y=20\nImageLogo.Width=256\n"
                  "ImageLogo.Height=64\nImageLvl2.FileName=lvl\nImageLvl2.X=-1\nImageLvl2.Y=120\n"
                  "ImageLvl2.Width=200\nImageLvl2.Height=150\nImageProg.FileName=bar\n"
                  "ImageProg.X=120\nImageProg.Y=420\nImageProg.Width=400\nImageProg.Height=16\n"
                  "Message.X=-1\nMessage.Y=320\nMessage.Size=20\nTitle.X=-1\nTitle.Y=370\n"
                  "LvlName.X=-1\nLvlName.Y=95\n");
    WritePicture("bgnd", 32, 32, BACKGROUND, false);
    WriteStrip("logo", 32, {LOGO_EN, LOGO_NL});
    m_Game.WriteFile("Bitmaps/logoA.bmp", zeph_engine_test::BitmapFile(32, 64, {255, 255, 255}));
    WritePicture("lvl", 32, 32, PICTURE, false);
    WritePicture("bar", 32, 32, BAR, false);
    // The texts, like the settings and bitmaps, are written before the state is made current,
    // because it has its message ready right after that.
    WriteTexts("WaitText=Even geduld...\nLoadingTXT=Laden:\nLevelName2=De gang\nGameType0.msg=Avontuur\n");
    EnterSubLevel(2, 2);
    Game()->SetCurrentState(GS_LOADING);
    auto* loading = dynamic_cast<CKdGStateLOADING*>(Game()->GetState(GS_LOADING));
    ASSERT_NE(loading, nullptr);
    // The message joins LoadingTXT with LevelName2, the name that belongs to the sub level entered
    // above.
    EXPECT_EQ(loading->GetMessage().m_Text, "Laden: De gang");
    Step() = 0;
    Now() = *loading->GetStartTime() + 2550;
    loading->Handle();

    const host::HeadlessHost::Frame& frame = SaveFrame("states-game-loading.png");
    ASSERT_EQ(frame.Width, 640);
    EXPECT_TRUE(Near(ScreenPixel(20, 300), BACKGROUND));
    EXPECT_TRUE(Near(ScreenPixel(320, 50), LOGO_NL)) << "the Dutch logo";
    EXPECT_TRUE(Near(ScreenPixel(320, 200), PICTURE));
    // At 50 the bar ends at 120 + 400 / 2 = 320, so the two pixels lie ten to either side of its
    // end, halfway down its 16 lines.
    EXPECT_TRUE(Near(ScreenPixel(310, 428), BAR)) << "the bar up to 50";
    EXPECT_TRUE(Near(ScreenPixel(330, 428), BACKGROUND)) << "and no further";
    const SBox message = Find(frame, [](uint32_t a_Pixel) { return IsWhite(a_Pixel); });
    // The box holds the white of all texts together; as each is centred on its own, their common
    // box is centred too.
    EXPECT_GT(message.m_Count, 200);
    EXPECT_NEAR(message.CentreX(), 320, 12) << "centred texts";
    Step() = 100;
}

TEST_F(CKdScreenShotTest, TheResultsScreenShowsTheRowsAndTheScoresWhileItWaits)
{
    // The totals of the sub level, which the results screen sets against what the hero found.
    StartGame("[SubLevel1_1]\nNrPotions=5\nNrMoneyBags=4\nNrEnemies=12\nNrSecrets=2\n");
    if (IsSkipped())
        return;
    // FadeInTime 0 leaves out the wait for the fade, and the four rows share one picture, so a
    // single colour check serves them all.
    WriteSettings("Debriefing.ini",
                  "[General]\nFadeInTime=0\nImageBgnd.FileName=bgnd\nImageBgnd.Width=640\n"
                  "ImageBgnd.Height=480\nImagePotion.FileName=potion\nImageMoney.FileName=potion\n"
                  "ImageEnemy.FileName=potion\nImageSecret.FileName=potion\nScoreBar.X=100\n"
                  "ScoreBar.Y=140\nScoreBar.Height=36\nScoreBar.TitleX=44\nScoreBar.FoundX=300\n"
                  "ScoreBar.SlashX=306\nScoreBar.TotalX=350\nScoreBar.ScoreX=440\n"
                  "ScoreBar.OffsetY=6\nTitle.X=-1\nTitle.Y=80\nTitle.Size=24\n"
                  "Continue.X=-1\nContinue.Y=440\nScore.Size=14\n");
    WritePicture("bgnd", 32, 32, BACKGROUND, true);
    WritePicture("potion", 32, 32, PICTURE, true);
    WriteTexts("DebriefTXT=Results\nContinueTXT=Fire or jump to go on\nTotalScoreTXT=Bonus\n"
               "OldTotalScoreTXT=Previous score\nNewTotalScoreTXT=New score\nPotionTXT=Magic potions\n"
               "MoneyTXT=Money bags\nEnemyTXT=Enemies\nSecretTXT=Secrets\n");
    EnterSubLevel(1, 1);
    // Different from the totals above: 3 of 5 potions, 2 of 4 money bags, 10 of 12 enemies and 1
    // of 2 secrets. They are added after the sub level is entered, since they count for the
    // running one.
    Properties().AddMagicPotions(3);
    Properties().AddMoneyBags(2);
    Properties().AddEnemiesKilled(10);
    SubLevel()->AddSecretFound();
    auto* results = dynamic_cast<CKdGStateRESULTS*>(Game()->GetState(GS_RESULTS));
    Step() = 0;
    results->Enter();
    // Four passes at 0, 1000, 1010 and 1020 ms after entering: the screen moves on through its
    // phases while it is handled, so one jump in time would not replace them.
    for (const DWORD after : {0, 1000, 10, 10})
    {
        Now() += after;
        results->Handle();
    }
    ASSERT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_WAIT);

    const host::HeadlessHost::Frame& frame = SaveFrame("states-results.png");
    for (int row = 0; row < CKdGStateRESULTS::NR_ROWS; ++row)
        EXPECT_TRUE(Near(ScreenPixel(116, 140 + 36 * row + 16), PICTURE)) << "row picture " << row;
    const auto whiteIn = [&frame](int a_Left, int a_Top, int a_Right, int a_Bottom)
    {
        // Compares the box around all white pixels of the frame with the given area, and is true
        // when the two overlap or touch.
        const SBox box = Find(frame, IsWhite);
        return box.m_Count > 0 && box.m_Left <= a_Right && box.m_Right >= a_Left && box.m_Top <= a_Bottom &&
               box.m_Bottom >= a_Top;
    };
    EXPECT_TRUE(whiteIn(144, 140, 540, 420)) << "labels and numbers";
    const SBox points = Find(frame, [](uint32_t a_Pixel) { return IsWhite(a_Pixel); });
    EXPECT_LE(points.m_Right, 541) << "numbers end at the score column";
    EXPECT_GE(points.m_Bottom, 440) << "the continue text";
    results->Leave();
    Step() = 100;
}

TEST_F(CKdScreenShotTest, TheRetryQuestionShowsItsButtonsOverTheFrozenScene)
{
    StartGame();
    if (IsSkipped())
        return;
    WriteSettings("Retry.ini", "[General]\nImageBgnd.FileName=bgnd\nImageBgnd.X=-1\nImageBgnd.Y=-1\n"
                               "ImageBgnd.Width=400\nImageBgnd.Height=260\nImageYesBtn.FileName=yes\n"
                               "ImageYesBtn.X=180\nImageYesBtn.Y=280\nImageYesBtn.Width=120\n"
                               "ImageYesBtn.Height=60\nImageNoBtn.FileName=no\nImageNoBtn.X=340\n"
                               "ImageNoBtn.Y=280\nImageNoBtn.Width=120\nImageNoBtn.Height=60\n"
                               "Title.X=-1\nTitle.Y=150\nTitle.Size=24\nRetry.X=-1\nRetry.Y=220\n"
                               "YesBtn.X=225\nYesBtn.Y=300\nNoBtn.X=385\nNoBtn.Y=300\n");
    WritePicture("bgnd", 32, 32, BACKGROUND, true);
    for (const char* name : {"yes", "no"})
    {
        // The upper frame is the button at rest, the lower one the chosen button.
        WriteStrip(name, 32, {PICTURE, BAR});
        m_Game.WriteFile(std::string("Bitmaps/") + name + "A.bmp",
                         zeph_engine_test::BitmapFile(32, 64, {255, 255, 255}));
    }
    WriteTexts("RetryTitle=Too bad!\nRetryText=Try again?\nYesText=Yes\nNoText=No\n");
    EnterGameState();
    auto* retry = dynamic_cast<CKdGStateRESTART*>(Game()->GetState(GS_RESTART));
    retry->SetBackgroundState(Game()->GetState(GS_GAME));
    // No key is sent, so the frame shows the choice the question starts with: yes.
    retry->Enter();
    retry->Handle();

    SaveFrame("states-retry.png");
    // Ten pixels in from the button's corner, clear of its text, which starts at x 225 and y 300.
    EXPECT_TRUE(Near(ScreenPixel(190, 290), BAR)) << "yes chosen";
    EXPECT_TRUE(Near(ScreenPixel(350, 290), PICTURE)) << "no not chosen";
    EXPECT_TRUE(Near(ScreenPixel(130, 130), BACKGROUND));
    // (20, 20) lies outside the centred background, so the question's own picture must not be
    // found there.
    EXPECT_FALSE(Near(ScreenPixel(20, 20), BACKGROUND)) << "the scene around the question";
    retry->Leave();
    retry->SetBackgroundState(nullptr);
}
} // namespace
} // namespace kd_game_test
