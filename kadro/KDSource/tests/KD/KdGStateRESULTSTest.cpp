// The results screen: the start delay, the counted rows and the bonus, the total score,
// the wait for fire or jump.
#include "KdGStateRESULTS.h"
#include "KdScreenTest.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

namespace kd_game_test
{
namespace
{
// What the sub level holds in all, the second number of each row. NrSecrets agrees with the two
// secrets that Start adds.
constexpr const char* TOTALS = "[SubLevel1_1]\nNrPotions=5\nNrMoneyBags=4\nNrEnemies=12\nNrSecrets=2\n";

// Drives the screen frame by frame on a clock that the tests set by hand. Start prepares the files
// and the hero, Enter opens the screen, and Frame moves the time on and handles one frame. A test
// that calls Enter also calls Leave.
class CKdGStateRESULTSTest : public CKdScreenTest
{
protected:
    // The game with the sub level's totals, the screen's file and texts, and a hero that
    // found 3 potions, 2 money bags, 10 enemies and 1 of the sub level's 2 secrets and
    // scored 20 points on a total of 100. The sub level is left as the results follow it:
    // completed, its statistics stored and its counters started over.
    void Start(const std::string& a_Debriefing, int a_GameType)
    {
        StartGame(TOTALS);
        if (IsSkipped())
            return;
        // With both fades at 0, the phases depend on the start delay and the frames alone. The
        // case's own lines are appended last and so still belong to [General].
        WriteSettings("Debriefing.ini", "[General]\nFadeInTime=0\nFadeOutTime=0\nContinue.X=400\n"
                                        "Continue.Y=400\nContinue.Size=30\n" +
                                            a_Debriefing);
        WriteTexts("DebriefTXT=Results\nContinueTXT=Continue\nPotionTXT=Potions\n");
        // Game type 0 is the adventure, which keeps the new total; with 1 the total is only shown.
        WritePlayerFile("[General]\nGameType=" + std::to_string(a_GameType) + "\n");
        EnterSubLevel(1, 1);
        CKdPlayerProperties& properties = Properties();
        properties.AddMagicPotions(3);
        properties.AddMoneyBags(2);
        properties.AddEnemiesKilled(10);
        properties.AddScore(20);
        properties.AddTotalScore(100);
        SubLevel()->AddSecret();
        SubLevel()->AddSecret();
        SubLevel()->AddSecretFound();
        SubLevel()->GetSubLevelSettings()->SetCompleted(true);
        // Comes after all the counting, since it stores the counters and starts them over.
        SubLevel()->StoreStatistics();
    }

    CKdGStateRESULTS* Results() const
    {
        return dynamic_cast<CKdGStateRESULTS*>(Game()->GetState(GS_RESULTS));
    }

    // The screen entered, with its first frame drawn at a clock that stands still.
    CKdGStateRESULTS* Enter()
    {
        // The clock no longer moves by itself, so the time between two frames is exactly what
        // Frame adds.
        Step() = 0;
        Results()->Enter();
        Results()->Handle();
        return Results();
    }

    // One frame a_After milliseconds later.
    void Frame(DWORD a_After)
    {
        Now() += a_After;
        Results()->Handle();
    }

    // Bright pixels where the "Continue" text stands.
    bool ContinueDrawn() const
    {
        // The box begins at Continue.X and Continue.Y from Start and runs to the screen's right
        // and bottom edges. One colour channel is enough to find bright text.
        for (int y = 400; y < 480; ++y)
            for (int x = 400; x < 640; ++x)
                if ((ScreenPixel(x, y) & 0xFF) > 128)
                    return true;
        return false;
    }

    void PressKey(int a_ScanCode, bool a_Down) { m_Host->PostKey(a_ScanCode, a_Down); }
};

TEST_F(CKdGStateRESULTSTest, AfterTheStartDelayTheRowsAreCountedAndTheBonusGoesToTheTotal)
{
    Start("", 0);
    if (IsSkipped())
        return;
    CKdGStateRESULTS* results = Enter();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_START_DELAY);
    EXPECT_EQ(results->GetRow(CKdGStateRESULTS::ROW_POTIONS).m_Label, "Potions");
    EXPECT_EQ(results->GetRow(CKdGStateRESULTS::ROW_SECRETS).m_Label, "<No Value>");
    EXPECT_EQ(results->GetTitle().m_Text, "Results");

    // Found, total and points for each row, in the order of the ROW_ values. Without a
    // ScoreMultiplier in the file each item found is worth 15 points: 3 potions give 45, 10
    // enemies 150.
    const int expected[][3] = {{3, 5, 45}, {2, 4, 30}, {10, 12, 150}, {1, 2, 15}};
    const int phases[] = {CKdGStateRESULTS::PHASE_RESET, CKdGStateRESULTS::PHASE_COUNT,
                          CKdGStateRESULTS::PHASE_WAIT};
    // Exactly the default start delay, so this frame ends it. Each later frame moves on by one
    // phase, whatever its length, until PHASE_WAIT, which the loop's last frame does not leave.
    Frame(1000);
    for (const int phase : phases)
    {
        EXPECT_EQ(results->GetPhase(), phase);
        Frame(10);
    }
    EXPECT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_WAIT);
    for (int row = 0; row < CKdGStateRESULTS::NR_ROWS; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(results->GetRow(row).m_Found, expected[row][0]);
        EXPECT_EQ(results->GetRow(row).m_Total, expected[row][1]);
        EXPECT_EQ(results->GetRow(row).m_Points, expected[row][2]);
    }
    // 45 + 30 + 150 + 15 = 240. With the previous total of 100 and the sub level's 20 points this
    // makes 360.
    EXPECT_EQ(results->GetBonus(), 240);
    EXPECT_EQ(results->GetPreviousTotal(), 100);
    EXPECT_EQ(results->GetSubLevelScore(), 20);
    EXPECT_EQ(results->GetNewTotal(), 360);
    EXPECT_EQ(Properties().GetTotalScore(), 360) << "the adventure keeps it";
    EXPECT_FALSE(results->DoIsFinished());
    results->Leave();
}

TEST_F(CKdGStateRESULTSTest, OutsideTheAdventureTheTotalScoreStaysAlone)
{
    Start("", 1);
    if (IsSkipped())
        return;
    CKdGStateRESULTS* results = Enter();
    for (const DWORD after : {1000, 10, 10, 10})
        Frame(after);
    ASSERT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_WAIT);
    EXPECT_EQ(results->GetNewTotal(), 360) << "shown";
    // The stored total keeps its 100 even though the screen shows 360.
    EXPECT_EQ(Properties().GetTotalScore(), 100);
    results->Leave();
}

TEST_F(CKdGStateRESULTSTest, AHugeMultiplierIsHeldAtAMillion)
{
    // 1e30 is far beyond the range of an int. Held at 1000000 per item, the 16 items found give
    // 16000000, and the 120 points from before come on top.
    Start("ScoreMultiplier=1e30\n", 1);
    if (IsSkipped())
        return;
    CKdGStateRESULTS* results = Enter();
    for (const DWORD after : {1000, 10, 10})
        Frame(after);
    ASSERT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_WAIT);
    EXPECT_EQ(results->GetRow(CKdGStateRESULTS::ROW_ENEMIES).m_Points, 10000000);
    EXPECT_EQ(results->GetBonus(), 16000000);
    EXPECT_EQ(results->GetNewTotal(), 16000120);
    results->Leave();
}

TEST_F(CKdGStateRESULTSTest, TheStartDelayOfTheFileAndOneSecondForNoDelay)
{
    struct SCase
    {
        const char* m_Line;
        // In milliseconds, while the file gives seconds: 2.5 becomes 2500. Zero, a negative number
        // and a missing line all fall back to 1000.
        DWORD m_Delay;
    } cases[] = {{"StartDelay=0\n", 1000}, {"", 1000}, {"StartDelay=2.5\n", 2500}, {"StartDelay=-3\n", 1000}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Line);
        Start(test.m_Line, 0);
        if (IsSkipped())
            return;
        CKdGStateRESULTS* results = Enter();
        // One millisecond short of the delay the phase must hold; the next one reaches it exactly,
        // which is enough to end it.
        Frame(test.m_Delay - 1);
        EXPECT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_START_DELAY);
        Frame(1);
        EXPECT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_RESET);
        results->Leave();
        // Every case needs a new game with its own file. The SetUp after the last case leaves a
        // game for the framework's closing TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(CKdGStateRESULTSTest, ContinueShowsOnlyWhileTheScreenWaitsForFireOrJump)
{
    Start("", 0);
    if (IsSkipped())
        return;
    CKdGStateRESULTS* results = Enter();
    EXPECT_FALSE(ContinueDrawn()) << "start delay";
    Frame(1000);
    EXPECT_FALSE(ContinueDrawn()) << "reset";
    Frame(10);
    EXPECT_FALSE(ContinueDrawn()) << "count";
    // This frame enters PHASE_WAIT and already draws the text.
    Frame(10);
    ASSERT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_WAIT);
    EXPECT_TRUE(ContinueDrawn()) << "wait";
    Frame(10);
    EXPECT_TRUE(ContinueDrawn()) << "still waiting";

    PressKey(DIK_SPACE, true);
    Frame(10);
    // The release is posted after the frame, so that frame saw the key down. It ended the wait and
    // drew no more text.
    PressKey(DIK_SPACE, false);
    EXPECT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_DONE);
    EXPECT_FALSE(ContinueDrawn()) << "done";
    EXPECT_TRUE(results->DoIsFinished());
    results->Leave();
}

TEST_F(CKdGStateRESULTSTest, WithoutInputTheScreenEndsNinetySecondsAfterTheCountingAndJumpHeldEndsItAtOnce)
{
    Start("", 0);
    if (IsSkipped())
        return;
    CKdGStateRESULTS* results = Enter();
    for (const DWORD after : {1000, 10, 10})
        Frame(after);
    ASSERT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_WAIT);
    // The waiting time runs from this first frame handled in the wait, not from the one that
    // entered it. Otherwise the next frame, WAIT_TIME - 1 later, would already end the screen.
    Frame(10);
    Frame(CKdGStateRESULTS::WAIT_TIME - 1);
    EXPECT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_WAIT);
    Frame(1);
    EXPECT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_DONE);

    results->Leave();
    // Pressed before the screen is entered and held throughout. The start delay and the counting
    // ignore it, and the wait accepts it without a new press.
    PressKey(DIK_SPACE, true);
    results = Enter();
    for (const DWORD after : {1000, 10, 10})
        Frame(after);
    EXPECT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_WAIT);
    Frame(10);
    EXPECT_EQ(results->GetPhase(), CKdGStateRESULTS::PHASE_DONE) << "the first frame of the wait";
    PressKey(DIK_SPACE, false);
    results->Leave();
}

TEST_F(CKdGStateRESULTSTest, TheGameShowsTheResultsUntilThePlayerJumps)
{
    Start("", 0);
    if (IsSkipped())
        return;
    // ShowResults runs its own frames and returns only when the screen is done, so the key has to
    // be down before the call. The clock is not stopped here, as Enter is not used.
    PressKey(DIK_SPACE, true);
    Game()->ShowResults();
    PressKey(DIK_SPACE, false);
    EXPECT_EQ(Game()->GetCurrentState(), GS_RESULTS);
    EXPECT_EQ(Results()->GetPhase(), CKdGStateRESULTS::PHASE_DONE);
    EXPECT_EQ(Properties().GetTotalScore(), 360);
}

TEST_F(CKdGStateRESULTSTest, WithoutAPlayerWithTheGamesPropertiesTheScreenFails)
{
    Start("", 0);
    if (IsSkipped())
        return;
    SubLevel()->SetPlayer(nullptr);
    CKdGStateRESULTS* results = Results();
    results->Enter();
    // The player is looked for when the screen is handled, so Enter passes without one and the
    // first Handle fails.
    EXPECT_WEXASSERT(results->Handle(), "player != 0");
    results->Leave();
}
} // namespace
} // namespace kd_game_test
