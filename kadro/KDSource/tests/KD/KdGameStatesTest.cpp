// The framework's loading, pause, retry and menu states, as the game makes them or as its
// own screens build on them.
#include "KdScreenTest.h"

#include "ZephGameState_GS_LOADING.h"
#include "ZephGameState_GS_MENU.h"
#include "ZephGameState_GS_PAUSE.h"
#include "ZephGameState_GS_RESTART.h"
#include "ZephLoadUpdater.h"
#include "ZephMenu.h"
#include "ZephMenuCursor.h"
#include "ZephQuitException.h"

#include "dinput/DirectInput.h"
#include "Engine/kyFontRecord.h"
#include "win32/Keyboard.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>

namespace kd_game_test
{
namespace
{
// The milliseconds in which the loading progress runs from 0 to 100 before it starts again at 0.
// One percent therefore takes 50 ms.
constexpr DWORD CYCLE = 5000;

// The tests steer time through Now() and Step(): with a step of 0 the time changes only where a
// test sets it, which makes progress values and frame counts exact.
class CKdGameStatesTest : public CKdScreenTest
{
protected:
    // The framework's loading screen, as the game's own screens replace it: entered and
    // drawn once; the clock stands still.
    std::unique_ptr<CZephGameState_GS_LOADING> EnterFrameworkLoading()
    {
        // This state is made beside the game's own states and is not its current one, so the tests
        // must call Handle themselves. The caller owns it.
        auto loading = std::make_unique<CZephGameState_GS_LOADING>(Game(), GS_LOADING, "GS_LOADING");
        loading->Enter();
        loading->Handle();
        Step() = 0;
        return loading;
    }

    // The game's loading state for the first sub level, current, entered and drawn once;
    // the clock stands still. Its frames are the framework's.
    CZephGameState_GS_LOADING* EnterLoading()
    {
        // The sub level is entered first, and then the change of state enters the loading screen
        // and draws its first frame. The clock is stopped only after that, so the tests count from
        // the times that the state recorded. The game keeps the state; the pointer is only
        // borrowed.
        EnterSubLevel(1, 1);
        Game()->SetCurrentState(GS_LOADING);
        Step() = 0;
        return dynamic_cast<CZephGameState_GS_LOADING*>(Game()->GetState(GS_LOADING));
    }

    // A key pressed and released as the window's messages bring it.
    void PressKey(int a_ScanCode, bool a_Down) { m_Host->PostKey(a_ScanCode, a_Down); }
};

TEST_F(CKdGameStatesTest, LoadingProgressFrom95To3DrawsTheFramesOf95And0InAFontOf49Pixels)
{
    StartGame();
    if (IsSkipped())
        return;
    const std::unique_ptr<CZephGameState_GS_LOADING> loading = EnterFrameworkLoading();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->GetStartTime().has_value());
    ASSERT_TRUE(loading->GetFont().IsNotNull());
    EXPECT_EQ(loading->GetFont()->GetKyrrexFont()->Size, 49);
    const DWORD start = *loading->GetStartTime();

    // 5000 * 95 / 100 is 4750 ms after the start, which is progress 95.
    Now() = start + CYCLE * 95 / 100;
    loading->Handle();
    EXPECT_EQ(loading->GetShownProgress(), 95);
    const int frames = m_Host->GetFrameCount();
    loading->Handle();
    EXPECT_EQ(m_Host->GetFrameCount(), frames) << "unchanged progress draws nothing";

    // This is 5150 ms after the start: one full cycle and 150 ms of the next, so progress 3. On
    // the way from 95 the frames of 95 and 0 are due, hence two more frames. The bar then stands
    // where 0 puts it, although the progress noted as shown is already 3.
    Now() = start + CYCLE + CYCLE * 3 / 100;
    loading->Handle();
    EXPECT_EQ(m_Host->GetFrameCount(), frames + 2) << "95 and 0";
    EXPECT_FLOAT_EQ(loading->GetBarRight(), 0.3f) << "the last frame drawn showed 0";
    EXPECT_EQ(loading->GetShownProgress(), 3);
}

TEST_F(CKdGameStatesTest, LoadingProgressRunsOnTheTimerThroughItsWrap)
{
    StartGame();
    if (IsSkipped())
        return;
    // The timer stands 1536 ms before the wrap of its 32 bits. Half a cycle is 2500 ms, so the
    // later time is a smaller number than the start. Unsigned subtraction still gives 2500 ms,
    // which is progress 50.
    Now() = 0xFFFFFA00u;
    const std::unique_ptr<CZephGameState_GS_LOADING> loading = EnterFrameworkLoading();
    const DWORD start = *loading->GetStartTime();
    Now() = start + CYCLE / 2;
    ASSERT_LT(Now(), start) << "the timer wrapped";
    loading->Handle();
    EXPECT_EQ(loading->GetProgress(), 50);
}

TEST_F(CKdGameStatesTest, AMissingProgressBitmapIsLoggedAndLeavesTheBarUndrawn)
{
    StartGame();
    if (IsSkipped())
        return;
    // The bitmap must be gone before the loading state is made and entered, because that is when
    // it is looked for.
    std::filesystem::remove(m_Game.HostPath("Bitmaps/progress.bmp"));
    const std::unique_ptr<CZephGameState_GS_LOADING> loading = EnterFrameworkLoading();
    EXPECT_TRUE(loading->GetProgressBitmap().IsNull());
    EXPECT_THAT(ErrorLog(), testing::HasSubstr("progress.bmp not loaded, no progress bar"));
    const int frames = m_Host->GetFrameCount();
    Now() = *loading->GetStartTime() + CYCLE / 2;
    loading->Handle();
    EXPECT_GT(m_Host->GetFrameCount(), frames) << "the text is still drawn";
    EXPECT_FLOAT_EQ(loading->GetBarRight(), 0.7f) << "the bar is never stepped";
}

TEST_F(CKdGameStatesTest, WithDebugSkipFontsTheLoadingScreenShowsOnlyTheBar)
{
    // The settings must be in place before StartGame, which starts the game with them.
    m_DefaultIni = "[Debug]\nDebugSkipFonts=1\n";
    StartGame();
    if (IsSkipped())
        return;
    const std::unique_ptr<CZephGameState_GS_LOADING> loading = EnterFrameworkLoading();
    EXPECT_TRUE(loading->GetFont().IsNull());
    EXPECT_EQ(loading->GetText(), "");
    const int frames = m_Host->GetFrameCount();
    // This is 2550 ms after the start, or progress 51. The bar moves by the values it crosses and
    // not by the exact progress, so it stands at 0.5, the place for 50.
    Now() = *loading->GetStartTime() + CYCLE / 2 + CYCLE / 100;
    loading->Handle();
    EXPECT_GT(m_Host->GetFrameCount(), frames);
    EXPECT_FLOAT_EQ(loading->GetBarRight(), 0.5f) << "the frames up to 50, the last value crossed";
}

TEST_F(CKdGameStatesTest, LoadingStepsDrawTheLoadingScreenAtMostEvery100Milliseconds)
{
    StartGame();
    if (IsSkipped())
        return;
    // The loading steps read the same clock as the loading screen, so the test decides how much
    // time lies between two frames.
    CZephLoadSteps::SetTimeFuncForTests([] { return Now(); });
    CZephGameState_GS_LOADING* loading = EnterLoading();
    const DWORD first = *loading->GetLastFrameTime();
    struct SStep
    {
        DWORD m_After; // ms after the loading screen's last frame so far
        bool m_Drawn;
    };
    // All four times count from the same first frame. At 50 nothing is due; 150 draws and becomes
    // the new last frame; 200 is only 50 ms after that; 260 is 110 ms after it and draws again.
    for (const SStep step : {SStep{50, false}, SStep{150, true}, SStep{200, false}, SStep{260, true}})
    {
        Now() = first + step.m_After;
        const std::optional<DWORD> before = loading->GetLastFrameTime();
        {
            // Both the beginning and the end of a step can draw the screen. The inner scope makes
            // sure that both have happened before the check.
            CZephLoadUpdater loadingStep("Bitmaps");
        }
        EXPECT_EQ(loading->GetLastFrameTime() != before, step.m_Drawn) << step.m_After;
    }
    Step() = 100;
    Game()->SetCurrentState(GS_GAME);
    // A full second is far beyond the 100 ms limit, so only the game's state can be what keeps the
    // frame away.
    Now() += 1000;
    const std::optional<DWORD> before = loading->GetLastFrameTime();
    CZephGameState_GS_LOADING::UpdateWhileLoading();
    EXPECT_EQ(loading->GetLastFrameTime(), before) << "only while loading";
}

TEST_F(CKdGameStatesTest, ACloseMetAtTheEndOfALoadingStepEndsTheLoadingAtTheNextStep)
{
    StartGame();
    if (IsSkipped())
        return;
    CZephLoadSteps::SetTimeFuncForTests([] { return Now(); });
    CZephGameState_GS_LOADING* loading = EnterLoading();
    // More than 100 ms have passed, so the beginning of the step draws its frame here, before the
    // close is posted. The further 150 ms inside the scope make a frame due again at the step's
    // end, which is where the close is met.
    Now() = *loading->GetLastFrameTime() + 150;
    {
        CZephLoadUpdater loadingStep("Bitmaps");
        m_Host->PostClose();
        Now() += 150;
    } // the step's end draws the screen and meets the close: no throw out of a destructor
    EXPECT_TRUE(CZephApplication::Instance()->GetQuit());
    EXPECT_THROW(CZephLoadUpdater("Actors"), CZephQuitException) << "the next step ends the loading";
    // The quit flag belongs to the application and would otherwise still be set when the test is
    // cleaned up.
    CZephApplication::Instance()->SetQuit(false);
}

TEST_F(CKdGameStatesTest, WithDebugLoadingTheOpenStepsArePrintedAtTheBottom)
{
    m_DefaultIni = "[Debug]\nDebugLoading=1\n";
    StartGame();
    if (IsSkipped())
        return;
    CZephLoadSteps::SetTimeFuncForTests([] { return Now(); });
    CZephGameState_GS_LOADING* loading = EnterLoading();
    const DWORD start = *loading->GetStartTime();
    // Whether anything is drawn in the line of the outermost step.
    const auto bottomLineDrawn = [this]
    {
        // The strip is the lowest 20 rows of a screen 480 high, in its left 320 columns. Any pixel
        // that is not black counts, so the text itself is not compared.
        for (int y = 480 - 20; y < 480; ++y)
            for (int x = 0; x < 320; ++x)
                if (ScreenPixel(x, y) != 0)
                    return true;
        return false;
    };
    Now() = start + 1000;
    loading->Handle();
    EXPECT_FALSE(bottomLineDrawn()) << "no step is open";
    Now() = start + 2000;
    // The step stays open until the test ends, so its line is still on the screen when the pixels
    // are read. Its beginning draws at once, because the last frame is 1000 ms old.
    CZephLoadUpdater step("Level");
    EXPECT_EQ(loading->GetLastFrameTime(), start + 2000) << "the step drew a frame";
    EXPECT_TRUE(bottomLineDrawn()) << "Level; 2.00 seconds";
}

TEST_F(CKdGameStatesTest, ThePauseEndsWithThePauseKeyOrEscapeAndTakesTheAnswerOnce)
{
    StartGame();
    if (IsSkipped())
        return;
    EnterGameState();
    CKDGame* game = Game();
    auto* pause = dynamic_cast<CZephGameState_GS_PAUSE*>(game->GetState(GS_PAUSE));
    ASSERT_NE(pause, nullptr);
    for (const int key : {DIK_ESCAPE, DIK_P})
    {
        SCOPED_TRACE(key);
        // Pause runs its own loop until it is answered, so the key must be waiting before the
        // call.
        PressKey(key, true);
        const int frames = m_Host->GetFrameCount();
        game->Pause();
        EXPECT_EQ(m_Host->GetFrameCount(), frames + 1) << "ended after the frame that met the key";
        EXPECT_EQ(pause->GetScreen().GetText(), "Pause");
        PressKey(key, false);
        // The state is entered a second time without a new press. If the first answer were still
        // kept, this round would finish at once.
        pause->Enter();
        pause->Handle();
        EXPECT_FALSE(pause->DoIsFinished()) << "the release ends nothing: the answer was taken";
        pause->Leave();
    }
}

TEST_F(CKdGameStatesTest, TheFrameworksRetryQuestionLooksLikeThePauseAndAnswersRetry)
{
    StartGame();
    if (IsSkipped())
        return;
    EnterGameState();
    // The game's own retry state is a class of its own, so the framework's is made here directly.
    // It is given the game state as its background, as the pause has.
    CZephGameState_GS_RESTART restart(Game(), GS_RESTART, "GS_RESTART");
    restart.SetBackgroundState(Game()->GetState(GS_GAME));
    restart.Enter();
    restart.Handle();
    // Without a key the question stays open; only the press of Escape that follows ends it.
    EXPECT_FALSE(restart.DoIsFinished());
    PressKey(DIK_ESCAPE, true);
    restart.Handle();
    PressKey(DIK_ESCAPE, false);
    EXPECT_TRUE(restart.DoIsFinished());
    restart.Leave();
    restart.SetBackgroundState(nullptr);
    EXPECT_EQ(restart.GetModalCode(), CZephGameState_GS_RESTART::MODAL_RETRY);
    EXPECT_EQ(restart.GetScreen().GetText(), "Pause");
}

TEST_F(CKdGameStatesTest, TheMenuHandsTheCursorEveryMessageAndEndsWithItsLastMenu)
{
    StartGame();
    if (IsSkipped())
        return;
    EnterGameState();
    CKDGame* game = Game();
    auto* menu = dynamic_cast<CZephGameState_GS_MENU*>(game->GetState(GS_MENU));
    ASSERT_NE(menu, nullptr);
    menu->Enter();
    // The menu state cannot run without a cursor. It stays entered after the failed assertion, and
    // the same visit goes on below once a cursor is set.
    EXPECT_WEXASSERT(menu->Handle(), "m_MenuCursor!=0");

    // A menu of two lines with a submenu opened over it.
    CZephMenu root("Hoofdmenu", "", "Menu", 1);
    root.AddItem(new CZephMenuItemSelectable("Doorgaan", "", 0, 0, true));
    auto* sub = new CZephMenu("Geluid...", "", "Geluid", 1);
    sub->AddItem(new CZephMenuItemSelectable("Een", "", 0, 0, true));
    sub->AddItem(new CZephMenuItemSelectable("Twee", "", 0, 0, true));
    root.AddItem(sub);
    CZephMenuCursor cursor;
    // The order of pushing is the order of opening: the root lies below and the submenu on top, so
    // the keys go to the submenu and its selection moves from 0 to 1.
    cursor.PushMenu(&root);
    cursor.PushMenu(sub);
    menu->SetMenuCursor(&cursor);
    menu->SetBackgroundState(game->GetState(GS_GAME));
    PressKey(DIK_DOWN, true);
    PressKey(DIK_DOWN, false);
    menu->Handle();
    EXPECT_FALSE(menu->DoIsFinished());
    EXPECT_EQ(cursor.GetSelected(), 1) << "the key reached the cursor";

    // Each Escape closes the topmost menu: the first leaves one menu on the stack, the second
    // none, and only an empty stack finishes the state. The release is handled in its own call so
    // that the next press counts as a new one.
    for (int menus = 1; menus >= 0; --menus)
    {
        PressKey(DIK_ESCAPE, true);
        menu->Handle();
        EXPECT_EQ(cursor.GetStackSize(), menus);
        PressKey(DIK_ESCAPE, false);
        menu->Handle();
    }
    EXPECT_TRUE(menu->DoIsFinished());
    // Its frame draws with the game's menu font, which must be there.
    const auto menuFont = game->m_FontMenu;
    game->m_FontMenu = nullptr;
    EXPECT_WEXASSERT(menu->Handle(), "app.GetGame().m_FontMenu.IsNotNull()");
    game->m_FontMenu = menuFont;
    menu->Leave();
    // The cursor is local to this test while the state belongs to the game and outlives it, so the
    // pointer must be cleared before the cursor goes.
    menu->SetMenuCursor(nullptr);
    menu->SetBackgroundState(nullptr);
}

TEST_F(CKdGameStatesTest, ACloseRequestMetInTheMenuPauseOrRetryLoopRaisesTheQuitException)
{
    StartGame();
    if (IsSkipped())
        return;
    EnterGameState();
    CKDGame* game = Game();
    CZephApplication* application = CZephApplication::Instance();
    CZephMenu root("Hoofdmenu", "", "Menu", 1);
    CZephMenuCursor cursor;
    cursor.PushMenu(&root);
    // The menu state gets a cursor with an empty menu, as its Handle would otherwise fail the
    // cursor assertion before it could raise the quit exception.
    dynamic_cast<CZephGameState_GS_MENU*>(game->GetState(GS_MENU))->SetMenuCursor(&cursor);
    for (const int state : {GS_MENU, GS_PAUSE, GS_RESTART})
    {
        SCOPED_TRACE(state);
        // The round before left the quit flag set. Without this reset the check on the flag would
        // pass even if the next state never set it.
        application->SetQuit(false);
        CZephGameState* modal = game->GetState(state);
        modal->Enter();
        m_Host->PostClose();
        EXPECT_THROW(modal->Handle(), CZephQuitException);
        EXPECT_TRUE(application->GetQuit());
        // The exception leaves Handle but not the state, so the state is still left in the normal
        // way.
        modal->Leave();
    }
    application->SetQuit(false);
    dynamic_cast<CZephGameState_GS_MENU*>(game->GetState(GS_MENU))->SetMenuCursor(nullptr);
}
} // namespace
} // namespace kd_game_test
