// The game's loading screen: the pictures and texts of the sub level being loaded, drawn
// by the framework's loading frames.
#include "KdGStateLOADING.h"
#include "KdScreenTest.h"

#include <gmock/gmock.h>

namespace kd_game_test
{
namespace
{
constexpr zeph_engine_test::SColor GREY{128, 128, 128};
// Length in milliseconds of one run of the progress from 0 to 100 per cent, after which it starts
// again at 0; 1 per cent is 50 ms.
constexpr DWORD CYCLE = 5000;

class CKdGStateLOADINGTest : public CKdScreenTest
{
protected:
    // The screen's file naming a picture for every item, and every picture.
    void WriteLayout()
    {
        WriteSettings("Loading.ini",
                      "[General]\nImageBgnd.FileName=bgnd\nImageLogo.FileName=logo\n"
                      "ImageLvl1.FileName=lvl1\nImageLvl2.FileName=lvl2\nImageProg.FileName=prog\n"
                      "ImageProg.X=100\nImageProg.Width=400\nFadeInTime=0.5\n");
        for (const char* name : {"bgnd", "logo", "lvl1", "lvl2", "prog"})
            WritePicture(name, 32, 32, GREY, std::string(name) == "logo");
    }

    // The game's loading state, current, entered and drawn once; the clock stands still.
    CKdGStateLOADING* EnterLoading()
    {
        Game()->SetCurrentState(GS_LOADING);
        Step() = 0;
        // The cast gives null if the game holds another type of state under GS_LOADING.
        return dynamic_cast<CKdGStateLOADING*>(Game()->GetState(GS_LOADING));
    }
};

TEST_F(CKdGStateLOADINGTest, TheSecondSubLevelShowsItsPictureItsNameAndTheGameTypesText)
{
    StartGame();
    // A skip raised inside StartGame ends only that helper, so the test has to return by itself.
    if (IsSkipped())
        return;
    WriteLayout();
    WriteTexts("WaitText=Please wait\nLoadingTXT=Loading\nLevelName1=Gate\nLevelName2=Crypt\n"
               "GameType1.msg=Quick play\n");
    WritePlayerFile("[General]\nGameType=1\n");
    // The 2 selects both LevelName2 and ImageLvl2. The files name nothing for a third level, so
    // using the 3 by mistake would show in the checks below.
    EnterSubLevel(2, 3);
    CKdGStateLOADING* loading = EnterLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetTitle().m_Text, "Please wait");
    EXPECT_EQ(loading->GetMessage().m_Text, "Loading Crypt");
    EXPECT_EQ(loading->GetLevelName().m_Text, "Quick play");
    ASSERT_TRUE(loading->GetSubLevelImage().m_Bitmap.IsNotNull());
    EXPECT_EQ(loading->GetSubLevelImage().m_Bitmap->GetName(), "lvl2.bmp");
    // The picture is registered with the game's empty sub level, not with the one being loaded.
    EXPECT_TRUE(Game()->GetEmptySubLevel()->GetBitmapHasBeenAdded(loading->GetSubLevelImage().m_Bitmap));

    Step() = 100;
    Game()->SetCurrentState(GS_GAME);
    EXPECT_TRUE(loading->GetSubLevelImage().m_Bitmap.IsNull()) << "leaving lets the pictures go";
    EXPECT_TRUE(loading->GetTitle().m_Font.IsNotNull()) << "the fonts stay";
}

TEST_F(CKdGStateLOADINGTest, WithoutASubLevelItFailsAndMissingTextsAndFilesShowNoValueAndNoPictures)
{
    StartGame();
    if (IsSkipped())
        return;
    CZephGameState* state = Game()->GetState(GS_LOADING);
    state->Enter();
    // Entering without a sub level passes; the assertion comes from the first Handle.
    EXPECT_WEXASSERT(state->Handle(), "m_Pointer"); // no current sub level
    state->Leave();

    EnterSubLevel(1, 1);
    CKdGStateLOADING* loading = EnterLoading();
    EXPECT_EQ(loading->GetTitle().m_Text, "<No Value>");
    // The message joins two texts with a space, and each missing one is replaced on its own.
    EXPECT_EQ(loading->GetMessage().m_Text, "<No Value> <No Value>");
    EXPECT_TRUE(loading->GetSubLevelImage().m_Bitmap.IsNull());
    EXPECT_TRUE(loading->GetProgressImage().m_Bitmap.IsNull());
}

TEST_F(CKdGStateLOADINGTest, AJumpFrom37To52PerCentDraws37And40And50)
{
    StartGame();
    if (IsSkipped())
        return;
    WriteLayout();
    EnterSubLevel(1, 1);
    CKdGStateLOADING* loading = EnterLoading();
    const DWORD start = *loading->GetStartTime();
    const float left = 100.0f / 640.0f;
    const float width = 400.0f / 640.0f;

    // 37 per cent of 5000 is 1850 ms; the extra 10 ms keep the value clear of rounding down to 36.
    Now() = start + CYCLE * 37 / 100 + 10;
    loading->Handle();
    ASSERT_EQ(loading->GetShownProgress(), 37);
    // Counted after the first Handle, so the difference below belongs to the jump alone.
    const int frames = m_Host->GetFrameCount();
    Now() = start + CYCLE * 52 / 100 + 10;
    loading->Handle();
    EXPECT_EQ(m_Host->GetFrameCount(), frames + 3) << "37, 40 and 50";
    // The bar's right edge is a fraction of the screen width: 0.15625 + 0.625 * 0.5 = 0.46875. It
    // keeps the last drawn step, while GetShownProgress already holds 52.
    EXPECT_FLOAT_EQ(loading->GetProgressRight(), left + width * 0.5f) << "the last frame showed 50";
    EXPECT_EQ(loading->GetShownProgress(), 52);

    // 5010 ms is past the end of the cycle, so the progress wraps to 0. The tens up to 90 are
    // still drawn first, which leaves the edge at 0.15625 + 0.5625 = 0.71875.
    Now() = start + CYCLE + 10;
    loading->Handle();
    EXPECT_FLOAT_EQ(loading->GetProgressRight(), left + width * 0.9f) << "90 was the last drawn before 0";
}
} // namespace
} // namespace kd_game_test
