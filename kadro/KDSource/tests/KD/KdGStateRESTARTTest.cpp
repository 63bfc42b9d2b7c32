// The game's retry question: the choice between "yes" and "no" by moving left or right,
// the answer by fire or jump, and what the game does with it.
#include "KdGStateRESTART.h"
#include "KdScreenTest.h"

#include "ZephModalState.h"
#include "ZephQuitException.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

namespace kd_game_test
{
namespace
{
constexpr zeph_engine_test::SColor NORMAL{255, 0, 0};
constexpr zeph_engine_test::SColor CHOSEN{0, 255, 0};

class CKdGStateRESTARTTest : public CKdScreenTest
{
protected:
    // The game in GS_GAME with the screen's file, its buttons (a normal frame above a
    // chosen one; "yes" at the left, "no" at the right of the top row) and its texts.
    void Start()
    {
        StartGame();
        if (IsSkipped())
            return;
        WriteSettings("Retry.ini", "[General]\nImageYesBtn.FileName=yes\nImageYesBtn.X=0\nImageYesBtn.Y=0\n"
                                   "ImageNoBtn.FileName=no\nImageNoBtn.X=320\nImageNoBtn.Y=0\n");
        for (const char* name : {"yes", "no"})
        {
            WriteStrip(name, 32, {NORMAL, CHOSEN});
            m_Game.WriteFile(std::string("Bitmaps/") + name + "A.bmp",
                             zeph_engine_test::BitmapFile(32, 64, {255, 255, 255}));
        }
        WriteTexts("RetryTitle=Game over\nRetryText=Try again?\nYesText=Yes\n");
        EnterGameState();
    }

    CKdGStateRESTART* Retry() const { return dynamic_cast<CKdGStateRESTART*>(Game()->GetState(GS_RESTART)); }

    // The question open over the game state.
    CKdGStateRESTART* Open()
    {
        CKdGStateRESTART* retry = Retry();
        retry->SetBackgroundState(Game()->GetState(GS_GAME));
        retry->Enter();
        return retry;
    }

    void Close()
    {
        Retry()->Leave();
        Retry()->SetBackgroundState(nullptr);
    }

    void PressKey(int a_ScanCode, bool a_Down) { m_Host->PostKey(a_ScanCode, a_Down); }
    // Pressed and released before the next frame.
    void TapKey(int a_ScanCode)
    {
        PressKey(a_ScanCode, true);
        PressKey(a_ScanCode, false);
    }

    // Held down and read by the input devices before the question opens, as a key the
    // player holds while the hero dies.
    void HoldBeforeOpening(int a_ScanCode)
    {
        PressKey(a_ScanCode, true);
        for (int read = 0; read < 2; ++read)
            ZephTakeModalMessages([](const MSG&) {});
    }
    // A window message of a key that no action uses: the question reads the keys held.
    void Nudge() { PressKey(DIK_Z, false); }

    // Which button shows its chosen frame.
    bool YesChosen() const { return zeph_engine_test::IsColor(ScreenPixel(16, 16), CHOSEN); }
    bool NoChosen() const { return zeph_engine_test::IsColor(ScreenPixel(336, 16), CHOSEN); }
};

TEST_F(CKdGStateRESTARTTest, WithoutInputYesIsChosenAndLeftOrRightChooses)
{
    Start();
    if (IsSkipped())
        return;
    CKdGStateRESTART* retry = Open();
    retry->Handle();
    EXPECT_EQ(retry->GetTitle().m_Text, "Game over");
    EXPECT_EQ(retry->GetRetry().m_Text, "Try again?");
    EXPECT_EQ(retry->GetYes().m_Text, "Yes");
    EXPECT_EQ(retry->GetNo().m_Text, "<No Value>");
    EXPECT_EQ(retry->GetModalCode(), CZephGameState_GS_RESTART::MODAL_RETRY);
    EXPECT_TRUE(YesChosen());
    EXPECT_FALSE(NoChosen());

    struct SStep
    {
        int m_Key;    // held down for the frame, then released
        int m_Answer; // after the frame
    } steps[] = {{DIK_RIGHT, CZephGameState_GS_RESTART::MODAL_GIVE_UP},
                 {-1, CZephGameState_GS_RESTART::MODAL_GIVE_UP},
                 {DIK_LEFT, CZephGameState_GS_RESTART::MODAL_RETRY},
                 {-1, CZephGameState_GS_RESTART::MODAL_RETRY}};
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.m_Key);
        if (step.m_Key >= 0)
            PressKey(step.m_Key, true);
        retry->Handle();
        if (step.m_Key >= 0)
            PressKey(step.m_Key, false);
        EXPECT_EQ(retry->GetModalCode(), step.m_Answer);
        EXPECT_EQ(YesChosen(), step.m_Answer == CZephGameState_GS_RESTART::MODAL_RETRY);
        EXPECT_EQ(NoChosen(), step.m_Answer == CZephGameState_GS_RESTART::MODAL_GIVE_UP);
        retry->Handle();
        EXPECT_FALSE(retry->DoIsFinished());
    }
    Close();
}

TEST_F(CKdGStateRESTARTTest, KeysHeldAreReadWithEachWindowMessageAndNotInAFrameWithout)
{
    Start();
    if (IsSkipped())
        return;
    CKdGStateRESTART* retry = Open();
    retry->Handle();
    PressKey(DIK_RIGHT, true);
    retry->Handle();
    EXPECT_EQ(retry->GetModalCode(), CZephGameState_GS_RESTART::MODAL_GIVE_UP);
    PressKey(DIK_SPACE, true);
    retry->Handle();
    EXPECT_TRUE(retry->DoIsFinished());
    retry->Handle();
    EXPECT_FALSE(retry->DoIsFinished()) << "still held, but no message came";
    // A message of another key reads the keys still held.
    PressKey(DIK_LEFT, false);
    retry->Handle();
    EXPECT_TRUE(retry->DoIsFinished());
    EXPECT_EQ(retry->GetModalCode(), CZephGameState_GS_RESTART::MODAL_GIVE_UP);
    PressKey(DIK_SPACE, false);
    PressKey(DIK_RIGHT, false);
    retry->Handle();
    EXPECT_FALSE(retry->DoIsFinished());
    Close();
}

// Firing or running while the hero dies is no answer to the question that follows: a key
// held as the question opens neither chooses nor confirms until it has been let go and
// pressed again.
TEST_F(CKdGStateRESTARTTest, AKeyHeldFromBeforeTheQuestionOpenedIsNoAnswerUntilPressedAgain)
{
    Start();
    if (IsSkipped())
        return;
    struct SRow
    {
        const char* What;
        int Key;
        bool Confirms; // else it chooses
        int Before;    // the answer when the question opens (the last one)
        int After;     // the answer once the key is pressed again
    };
    constexpr int YES = CZephGameState_GS_RESTART::MODAL_RETRY;
    constexpr int NO = CZephGameState_GS_RESTART::MODAL_GIVE_UP;
    // In this order: each question starts with the answer the one before left.
    const SRow rows[] = {
        {"Right", DIK_RIGHT, false, YES, NO},
        {"Left", DIK_LEFT, false, NO, YES},
        {"Fire", DIK_LCONTROL, true, YES, YES},
        {"Jump", DIK_SPACE, true, YES, YES},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.What);
        HoldBeforeOpening(row.Key);
        CKdGStateRESTART* retry = Open();
        for (int message = 0; message < 2; ++message)
        {
            Nudge();
            retry->Handle();
            EXPECT_FALSE(retry->DoIsFinished()) << "held from before";
            EXPECT_EQ(retry->GetModalCode(), row.Before) << "held from before";
        }
        PressKey(row.Key, false);
        retry->Handle();
        EXPECT_FALSE(retry->DoIsFinished()) << "let go";
        EXPECT_EQ(retry->GetModalCode(), row.Before) << "let go";
        PressKey(row.Key, true);
        retry->Handle();
        EXPECT_EQ(retry->DoIsFinished(), row.Confirms) << "pressed again";
        EXPECT_EQ(retry->GetModalCode(), row.After) << "pressed again";
        PressKey(row.Key, false);
        retry->Handle();
        Close();
    }
}

TEST_F(CKdGStateRESTARTTest, NoFadesOutAndQuitsYesRestartsAndTheNextQuestionStartsWithTheLastAnswer)
{
    Start();
    if (IsSkipped())
        return;
    CKDGame* game = Game();
    CZephApplication* application = CZephApplication::Instance();

    PressKey(DIK_RIGHT, true);
    PressKey(DIK_SPACE, true);
    game->m_RestartRequested = true;
    game->Restart();
    PressKey(DIK_SPACE, false);
    PressKey(DIK_RIGHT, false);
    EXPECT_TRUE(application->GetQuit());
    EXPECT_EQ(game->GetState(GS_GAME)->GetFadeState(), CZephGameState::FADE_IS_OUT);
    EXPECT_EQ(game->m_NewSubLevelName, "");
    EXPECT_FALSE(game->m_RestartRequested);
    application->SetQuit(false);

    CKdGStateRESTART* retry = Open();
    retry->Handle();
    EXPECT_EQ(retry->GetModalCode(), CZephGameState_GS_RESTART::MODAL_GIVE_UP) << "the last answer";
    Close();

    game->SetCurrentState(GS_GAME);
    game->FadeInCurrentState();
    PressKey(DIK_LEFT, true);
    PressKey(DIK_SPACE, true);
    game->Restart();
    PressKey(DIK_SPACE, false);
    PressKey(DIK_LEFT, false);
    EXPECT_FALSE(application->GetQuit());
    EXPECT_EQ(game->m_NewSubLevelName, "restart");
}

TEST_F(CKdGStateRESTARTTest, ACloseRequestEndsTheQuestion)
{
    Start();
    if (IsSkipped())
        return;
    CKdGStateRESTART* retry = Open();
    m_Host->PostClose();
    EXPECT_THROW(retry->Handle(), CZephQuitException);
    EXPECT_TRUE(CZephApplication::Instance()->GetQuit());
    Close();
    CZephApplication::Instance()->SetQuit(false);
}
} // namespace
} // namespace kd_game_test
