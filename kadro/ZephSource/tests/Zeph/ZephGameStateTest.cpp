// The game states and the state machine: fades on the system time, changes of state,
// the intro and results loops, and the modal pause and retry question over GS_GAME.
#include "ZephGameTest.h"

#include "WexMainWindow.h"
#include "WexTraceCapture.h"
#include "ZephBitmapMgr.h"
#include "ZephQuitException.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <numeric>
#include <vector>

namespace zeph_game_test
{
namespace
{
using testing::ElementsAre;

// GS_GAME current and faded in, as after the start-up.
void EnterGame(CZephGame& a_Game)
{
    // The call returns only after the fade-in and the first frame of play have run, so the checks
    // below can follow at once.
    a_Game.SetCurrentState(GS_GAME);
    ASSERT_EQ(a_Game.GetCurrentState(), GS_GAME);
    ASSERT_EQ(a_Game.GetState(GS_GAME)->GetFadeState(), CZephGameState::FADE_IS_IN);
}

TEST_F(CZephGameTest, AFadeRunsOnTheSystemTimeAndEndsAfterItsLifeTime)
{
    StartGame();
    if (IsSkipped())
        return;
    // A white overlay shows its alpha on the black frame.
    m_Game.WriteFile("Bitmaps/fade.bmp", zeph_engine_test::BitmapFile(8, 8, {255, 255, 255}));
    CTestState* state = TestState(GS_GAME);
    // With a step of 0 the clock moves only where the test sets Now(), which makes the alpha
    // values below exact.
    Step() = 0;
    Now() = 1000;
    state->SetFadeState(CZephGameState::FADE_IN);
    state->Handle();
    EXPECT_FLOAT_EQ(state->GetFadeAlpha(), 255.0f) << "the first frame starts the fade";
    EXPECT_TRUE(zeph_engine_test::IsColor(ScreenPixel(320, 240), {255, 255, 255}));
    // After 500 of 2000 ms a quarter of the fade is done, so the alpha is 255 * (1 - 0.25) =
    // 191.25, and the pixel drops the fraction.
    Now() = 1500;
    state->Handle();
    EXPECT_FLOAT_EQ(state->GetFadeAlpha(), 191.25f);
    EXPECT_TRUE(zeph_engine_test::IsColor(ScreenPixel(320, 240), {191, 191, 191}))
        << std::hex << ScreenPixel(320, 240);
    // At 3000 exactly 2000 ms have passed and the fade still counts as running; it ends only when
    // its end time lies in the past, at 3001.
    Now() = 3000;
    state->Handle();
    EXPECT_EQ(state->GetFadeState(), CZephGameState::FADE_IN);
    Now() = 3001;
    state->Handle();
    EXPECT_EQ(state->GetFadeState(), CZephGameState::FADE_IS_IN);
    EXPECT_FLOAT_EQ(state->GetFadeAlpha(), 0.0f) << "the last frame draws the final alpha";

    // Out, across the timer's wrap: the fade still ends.
    Now() = 0xFFFFFF00u;
    // The fade starts 256 ms before the timer wraps, so its end, 1000 ms on, is the small number
    // 744. At 250 ms the timer has not wrapped yet and the alpha is 255 * 0.25 = 63.75; at 1001 ms
    // it reads 745, just past the end.
    state->SetFadeOutTime(1000);
    state->SetFadeState(CZephGameState::FADE_OUT);
    state->Handle();
    EXPECT_FLOAT_EQ(state->GetFadeAlpha(), 0.0f);
    Now() = 0xFFFFFF00u + 250;
    state->Handle();
    EXPECT_FLOAT_EQ(state->GetFadeAlpha(), 63.75f);
    Now() = 0xFFFFFF00u + 1001;
    state->Handle();
    EXPECT_EQ(state->GetFadeState(), CZephGameState::FADE_IS_OUT);
    state->Handle();
    EXPECT_FLOAT_EQ(state->GetFadeAlpha(), 255.0f) << "faded out stays black";

    // Life time 0 still takes two frames.
    state->SetFadeInTime(0);
    // The first frame sets the end time to the current time, and the second finds it passed. The
    // clock must move by 1 ms in between, as a time equal to the end does not finish the fade.
    state->SetFadeState(CZephGameState::FADE_IN);
    state->Handle();
    EXPECT_EQ(state->GetFadeState(), CZephGameState::FADE_IN);
    Now() += 1;
    state->Handle();
    EXPECT_EQ(state->GetFadeState(), CZephGameState::FADE_IS_IN);

    // The setter takes the number as it is; the state is checked only when the next frame handles
    // the fade.
    state->SetFadeState(7);
    try
    {
        state->Handle();
        ADD_FAILURE() << "no assertion";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetMessage(), "Invalid fadestate 7 for state GS_GAME");
        // The assertion left Handle() in the middle of a frame, so the frame is closed here for
        // whatever uses the engine next.
        m_Engine->EndFrame();
    }
}

TEST_F(CZephGameTest, TheFadeNeedsItsBitmapInTheSubLevelAndOtherwiseOnlyAdvances)
{
    StartGame();
    if (IsSkipped())
        return;
    CZephGame::SubLevelPointer empty = Game()->GetEmptySubLevel();
    EXPECT_EQ(Game()->GetEmptySubLevel(), empty) << "made once";
    EXPECT_EQ(empty->GetName(), "empty sublevel");
    EXPECT_TRUE(m_Engine->HasSubLevel(empty));
    const auto fade = m_Engine->GetBitmapMgr()->FindBitmap("fade.bmp");
    ASSERT_TRUE(fade.IsNotNull());
    EXPECT_TRUE(empty->GetBitmapHasBeenAdded(fade));
    EXPECT_TRUE(empty->GetBitmapHasBeenAdded(m_Engine->GetHideFogBitmapHandle()));
    CZephGameState::AddFadeBitmap(empty);
    // The empty sub level already had the fade bitmap, so the second addition changes nothing and
    // the count stays at one fade bitmap plus one hide-fog bitmap.
    EXPECT_EQ(empty->GetBitmapCount(), 2) << "the fade bitmap added once, beside the hide-fog bitmap";

    CZephGame::SubLevelPointer room = EnterBoxRoom();
    // Taking the bitmap out leaves DoFade() without an overlay to draw, while the fade state
    // itself is still valid.
    room->RemoveBitmap(fade);
    CTestState* state = TestState(GS_GAME);
    state->SetFadeInTime(0);
    state->SetFadeState(CZephGameState::FADE_IN);
    // Two frames are the least a fade takes, even with life time 0. DoFade() is called directly
    // here, so the test has to open and close each frame itself.
    for (int frame = 0; frame < 2; ++frame)
    {
        m_Engine->BeginFrame();
        state->DoFade(room);
        m_Engine->EndFrame();
    }
    EXPECT_NE(ErrorLog().find("CZephGameState::DoFade() : bitmap not added to world"), std::string::npos);
    EXPECT_EQ(state->GetFadeState(), CZephGameState::FADE_IS_IN) << "the fade advanced";
    m_Engine->RemoveSubLevel(room);

    // No frame is open at this point, which is what the assertion checks; being in a state that
    // needs no further advance does not lift the rule.
    state->SetFadeState(CZephGameState::FADE_IS_OUT);
    EXPECT_WEXASSERT(state->DoFade(empty), "engine.GetInFrame()");
}

TEST_F(CZephGameTest, WithoutTheFadeBitmapTheEmptySubLevelFails)
{
    StartGame();
    if (IsSkipped())
        return;
    // The file has to go before the first request, because the empty sub level is made once and
    // then kept; a later removal would not show.
    std::filesystem::remove(m_Game.HostPath("Bitmaps/fade.bmp"));
    EXPECT_WEXASSERT(Game()->GetEmptySubLevel(), "result.IsNotNull()");
}

TEST_F(CZephGameTest, AnInactiveWindowKeepsTheFrameAndTheFirstTimeFlag)
{
    StartGame();
    if (IsSkipped())
        return;
    CTestState* state = TestState(GS_INTRO);
    // The state is entered by hand, without a change through the game, so no fade or first frame
    // has run and the count below starts at 0.
    state->Enter();
    m_Window->SetApplicationActive(false);
    // With the window inactive no frame runs and the first-time flag is not used up, so the first
    // frame after the window returns still sees true and the one after it false.
    state->Handle();
    EXPECT_EQ(state->m_Count.m_Frames, 0);
    EXPECT_TRUE(state->GetFirstTime());
    m_Window->SetApplicationActive(true);
    state->Handle();
    state->Handle();
    EXPECT_THAT(state->m_FirstTimes, ElementsAre(true, false));
    // Leaving works only on an entered state. The first call ends that, so the second finds
    // nothing to leave, just like GS_LOADING below, which was never entered.
    state->Leave();
    state->Leave();
    EXPECT_EQ(state->m_Leaves, 1) << "leaving twice leaves once";
    TestState(GS_LOADING)->Leave();
    EXPECT_EQ(TestState(GS_LOADING)->m_Leaves, 0) << "no leave without enter";
}

TEST_F(CZephGameTest, AChangeFadesOutLeavesEntersFadesInAndRunsTheFirstFrame)
{
    StartGame();
    if (IsSkipped())
        return;
    CZephGame* game = Game();
    EnterGame(*game);
    CTestState* state = TestState(GS_GAME);
    EXPECT_EQ(game->GetPreviousState(), GS_NONE);
    EXPECT_EQ(game->GetState(GS_NONE)->GetFadeState(), CZephGameState::FADE_IS_OUT)
        << "a state without fades is set at once";
    EXPECT_EQ(state->m_Enters, 1);
    EXPECT_GE(state->m_Count.m_Frames, 3) << "the fade-in's frames and the first one";
    EXPECT_TRUE(state->GetEntered());

    // Requesting the requested state again does nothing.
    const int frames = state->m_Count.m_Frames;
    game->SetCurrentState(GS_GAME);
    EXPECT_EQ(state->m_Count.m_Frames, frames);

    // A request during a change (here from a frame of the fade-out) fails.
    state->m_OnFrame = [game] { game->SetCurrentState(GS_RESULTS); };
    // The change to GS_INTRO first fades GS_GAME out, and a frame of that fade asks for
    // GS_RESULTS. By then the next state is GS_INTRO and the current one still GS_GAME, so the
    // inner request asserts. The exception ends the outer change as well, which is why current
    // state, next state and fade stay as they were at that moment.
    EXPECT_WEXASSERT(game->SetCurrentState(GS_INTRO), "m_NextState == m_CurrentState");
    EXPECT_EQ(game->GetCurrentState(), GS_GAME);
    EXPECT_EQ(game->GetNextState(), GS_INTRO);
    EXPECT_EQ(state->GetFadeState(), CZephGameState::FADE_OUT);
}

TEST_F(CZephGameTest, AFadeWaitsBetweenItsFramesButNotAfterTheFrameThatEndsIt)
{
    StartGame();
    if (IsSkipped())
        return;
    CZephGame* game = Game();
    CTestState* state = TestState(GS_GAME);
    // The clock now advances in steps of 10 ms, so a fade of 25 ms spans several frames without
    // the test setting the time.
    Step() = 10;
    state->SetFadeInTime(25);
    game->SetCurrentState(GS_GAME);
    ASSERT_EQ(state->GetFadeState(), CZephGameState::FADE_IS_IN);
    // The fade runs frames 1 to n - 1 (the first one sets its end, 25 ms on, and the
    // last one finds it passed); the change then runs frame n at once, as the state's
    // first frame of play. Only the frames before the last of the fade wait.
    const int frames = state->m_Count.m_Frames;
    // Makes sure that frames - 2 is positive before it is cast to size_t, where a negative value
    // would become a huge length.
    ASSERT_GE(frames, 3);
    // With 5 frames in all, the fade runs frames 1 to 4 and frame 5 is the first of play. Frame 4
    // ends the fade, so only 1, 2 and 3 wait: 5 - 2 = 3 entries, numbered from 1.
    std::vector<int> waits(static_cast<size_t>(frames - 2));
    std::iota(waits.begin(), waits.end(), 1);
    EXPECT_EQ(state->m_FrameWaitFrames, waits);
}

TEST_F(CZephGameTest, TheSwitchDebugGameStateTracesEveryStepOfAChange)
{
    StartGame("[Debug]\nDebugGameState=1\n");
    if (IsSkipped())
        return;
    // The capture must exist before the change starts, as the first expected line is traced at the
    // request itself.
    CWexTraceCapture capture;
    EnterGame(*Game());
    const std::string trace = capture.Text();
    // Each text is searched for in the whole trace, so the test proves that the steps were traced
    // but not in which order.
    for (const char* line :
         {"SetCurrentState() : must change from GS_NONE to GS_GAME",
          "HandleCurrentState() : about to change from GS_NONE to GS_GAME",
          "FadeOutCurrentState() : must fade out GS_NONE", "FadeInCurrentState() : must fade in GS_GAME",
          "CZephGameState::Handle() : before DoHandle( GS_GAME )",
          "CZephGameState::Handle() : after DoHandle( GS_GAME )"})
        EXPECT_NE(trace.find(line), std::string::npos) << line;
}

TEST_F(CZephGameTest, IntroAndResultsRunUntilFinishedAndTheResultsEndFadedOut)
{
    StartGame();
    if (IsSkipped())
        return;
    CZephGame* game = Game();
    CTestState* intro = TestState(GS_INTRO);
    // Frames of a fade would count as frames of the state too. With fades off, the count of 3
    // comes from the intro's loop alone.
    intro->m_UseFade = false;
    intro->m_Count.m_FramesToFinish = 3;
    game->PlayIntro();
    EXPECT_EQ(intro->m_Count.m_Frames, 3);
    // One question per frame, asked after it, gives 3 questions for 3 frames. A question before
    // the first frame would make it 4.
    EXPECT_EQ(intro->m_FinishedQuestions, 3) << "asked only after the first frame";
    EXPECT_EQ(intro->GetFadeState(), CZephGameState::FADE_IS_IN) << "no fade-out after the intro";

    CTestState* results = TestState(GS_RESULTS);
    // The results count as finished from the first question on, so what remains to be seen is that
    // the state is still entered and faded out.
    results->m_Count.m_FramesToFinish = 0;
    game->ShowResults();
    EXPECT_EQ(game->GetCurrentState(), GS_RESULTS);
    EXPECT_EQ(results->GetFadeState(), CZephGameState::FADE_IS_OUT);
}

TEST_F(CZephGameTest, PauseRunsModallyOverASteadyGameState)
{
    StartGame();
    if (IsSkipped())
        return;
    CRecordingGame* game = Game();
    // The game is still in GS_NONE here. The call is refused with a line in the error log and
    // without an assertion, so the test can go on.
    game->Pause();
    EXPECT_NE(ErrorLog().find("CZephGame::Pause(): Pause can only be invoked during GS_GAME"),
              std::string::npos);
    EnterGame(*game);

    CTestPause* pause = game->State<CTestPause>(GS_PAUSE);
    CZephGameState* gameState = game->GetState(GS_GAME);
    // The fade state is set by hand, as no frame of GS_GAME runs between here and the call. Pause
    // needs the game fully faded in.
    gameState->SetFadeState(CZephGameState::FADE_OUT);
    game->Pause();
    EXPECT_EQ(pause->m_Count.m_Frames, 0) << "refused while fading";

    gameState->SetFadeState(CZephGameState::FADE_IS_IN);
    // The pause loop ends after its second frame, so exactly two backgrounds are recorded below.
    pause->m_Count.m_FramesToFinish = 2;
    game->Pause();
    EXPECT_EQ(pause->m_Count.m_Frames, 2);
    // GS_GAME is the background during both frames, and the pointer is cleared once the loop ends,
    // so the pause state keeps no pointer to it.
    EXPECT_THAT(pause->m_Backgrounds, ElementsAre(gameState, gameState));
    EXPECT_EQ(pause->GetBackgroundState(), nullptr);
    EXPECT_FALSE(pause->GetEntered());
    // The pause does not go through a change of state: GS_GAME stays current and faded in all the
    // while.
    EXPECT_EQ(game->GetCurrentState(), GS_GAME);
    EXPECT_EQ(gameState->GetFadeState(), CZephGameState::FADE_IS_IN);
    EXPECT_FALSE(pause->DoIsFinished()) << "the answer was taken";
}

TEST_F(CZephGameTest, TheRetryAnswerRestartsQuitsOrFails)
{
    StartGame();
    if (IsSkipped())
        return;
    CRecordingGame* game = Game();
    game->m_RestartRequested = true;
    game->Restart();
    EXPECT_TRUE(game->m_RestartRequested) << "refused outside GS_GAME, the request stays";
    EnterGame(*game);

    CTestRestart* restart = game->State<CTestRestart>(GS_RESTART);
    // A running fade is refused just like a wrong state. In both cases the request flag is left
    // set, so a later call can still serve it.
    game->GetState(GS_GAME)->SetFadeState(CZephGameState::FADE_IN);
    game->Restart();
    EXPECT_TRUE(game->m_RestartRequested) << "refused while fading, the request stays";
    EXPECT_EQ(restart->m_Count.m_Frames, 0);
    game->GetState(GS_GAME)->SetFadeState(CZephGameState::FADE_IS_IN);

    // One frame is enough for the question to be answered. The restart answer sets the name
    // "restart" for the new sub level and clears the request.
    restart->m_Count.m_FramesToFinish = 1;
    game->Restart();
    EXPECT_EQ(game->m_NewSubLevelName, "restart");
    EXPECT_FALSE(game->m_RestartRequested);

    // The value 2 is no known answer. It has to end in an assertion, since it means neither a
    // restart nor a quit.
    restart->m_Answer = 2;
    // The count still holds the frame of the previous question; setting it back makes this
    // question run its own frame again.
    restart->m_Count.m_Frames = 0;
    try
    {
        game->Restart();
        ADD_FAILURE() << "no assertion";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetMessage(), "Unknown Modal Code 2");
    }

    // Giving up sets the application's quit flag and leaves GS_GAME faded out, and no exception
    // reaches the caller.
    restart->m_Answer = CZephGameState_GS_RESTART::MODAL_GIVE_UP;
    restart->m_Count.m_Frames = 0;
    game->Restart();
    EXPECT_TRUE(CZephApplication::Instance()->GetQuit());
    EXPECT_EQ(game->GetState(GS_GAME)->GetFadeState(), CZephGameState::FADE_IS_OUT);
}

TEST_F(CZephGameTest, TheMainLoopsPumpServesPauseAndTheRetryRequest)
{
    StartGame();
    if (IsSkipped())
        return;
    CRecordingGame* game = Game();
    EnterGame(*game);
    game->State<CTestPause>(GS_PAUSE)->m_Count.m_FramesToFinish = 1;
    game->State<CTestRestart>(GS_RESTART)->m_Count.m_FramesToFinish = 1;
    std::string reply;
    Input()->m_Pause = true;
    // The first argument tells the main loop's pump (true) from that of a nested loop (false).
    // Only the main loop serves pause and retry, so a pause cannot be started from within another
    // modal loop.
    CZephApplication::Instance()->ProcessMessages(false, reply);
    EXPECT_EQ(game->State<CTestPause>(GS_PAUSE)->m_Count.m_Frames, 0) << "nested loops serve no actions";
    Input()->m_Pause = true;
    CZephApplication::Instance()->ProcessMessages(true, reply);
    EXPECT_EQ(game->State<CTestPause>(GS_PAUSE)->m_Count.m_Frames, 1);
    // The retry request is a flag on the game and not a key. The same pump picks it up and runs
    // the question, which clears it.
    game->m_RestartRequested = true;
    CZephApplication::Instance()->ProcessMessages(true, reply);
    EXPECT_EQ(game->m_NewSubLevelName, "restart");
    EXPECT_FALSE(game->m_RestartRequested);
}

// A tap that is over before the pump reads the keyboard still fires its debug key: the
// key message carries the state the key had.
TEST_F(CZephGameTest, TheMainLoopsPumpFiresADebugKeyTappedWithinOneFrame)
{
    StartGame("[Debug]\nDebugSecretCommands=1\n");
    if (IsSkipped())
        return;
    EnterGame(*Game());
    CZephApplication* application = CZephApplication::Instance();
    application->RegisterDebugKeys();
    const bool frameCalling = application->GetFrameCalling();
    std::string reply;
    // The key toggles frame calling: the first tap reverses the value saved above and the second
    // brings it back, which also shows that each tap fires exactly once.
    for (const bool second : {false, true})
    {
        // Press and release are both posted before any pass of the pump, so the key is already up
        // again when the keyboard is read.
        m_Host->PostKey(DIK_F2, true);
        m_Host->PostKey(DIK_F2, false);
        // With the keyboard on DirectInput the pump takes one message per pass.
        for (int pass = 0; pass < 8; ++pass)
        {
            application->ProcessMessages(true, reply);
            application->DispatchDebugKeys(nullptr, reply);
        }
        EXPECT_EQ(application->GetFrameCalling(), second ? frameCalling : !frameCalling) << second;
    }
}

TEST_F(CZephGameTest, AQuitMetInANestedLoopEndsItByTheQuitException)
{
    StartGame();
    if (IsSkipped())
        return;
    CZephApplication* application = CZephApplication::Instance();
    std::string reply;
    Input()->m_Quit = true;
    // A nested loop cannot leave the main loop by returning, so it throws. The reply is filled in
    // before that and can still be read after the exception.
    EXPECT_THROW(application->ProcessMessages(false, reply), CZephQuitException);
    EXPECT_EQ(reply, "Quitting...");
    // With the flag cleared, the next pass of the main loop leaves it off, which shows that the
    // earlier quit input was used up.
    application->SetQuit(false);
    application->ProcessMessages(true, reply);
    EXPECT_FALSE(application->GetQuit());
    // A posted quit message takes the same two ways as the quit input: the main loop only sets the
    // flag, while a nested loop throws.
    PostQuitMessage(0);
    application->ProcessMessages(true, reply);
    EXPECT_TRUE(application->GetQuit()) << "the main loop's pump only sets the flag";

    application->SetQuit(false);
    // The message waits in the queue until something pumps. The change of state does so during its
    // fade-in, so the exception comes out of SetCurrentState().
    PostQuitMessage(0);
    EXPECT_THROW(Game()->SetCurrentState(GS_GAME), CZephQuitException) << "the fade-in's pump throws";
}
} // namespace
} // namespace zeph_game_test
