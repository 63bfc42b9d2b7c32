#pragma once
// CKdGStateRESULTS: the debriefing screen between sub levels. After a start delay it
// counts, row by row, what the hero collected against what the sub level held (magic
// potions, money bags, enemies, secrets) with the points of each row, then shows the
// bonus, the previous and the new total score; in the adventure the bonus and the sub
// level's score go to the player's total score. Fire or jump leaves it, or it closes
// itself after 90 seconds. "Debriefing.ini" places everything, the language's text file
// gives the texts. It is drawn with the loading screen's operations, not its frame
// logic. The game owns the state; the state holds its fonts and pictures for its life
// and the sub level's record only while it is entered.

#include "KdScreenItems.h"
#include "ZephGameState_GS_LOADING.h"

#include "win32/Types.h"

#include <array>
#include <string>

class CKdSubLevelSettings;
class CKdPlayerProperties;

class CKdGStateRESULTS : public CZephGameState_GS_LOADING
{
public:
    // The phases, in the order 0, 2, 1, 3, 4.
    static constexpr int PHASE_START_DELAY = 0;
    static constexpr int PHASE_COUNT = 1;
    static constexpr int PHASE_RESET = 2;
    static constexpr int PHASE_WAIT = 3;
    static constexpr int PHASE_DONE = 4;
    // How long the screen waits for fire or jump.
    static constexpr DWORD WAIT_TIME = 90000;

    // The rows.
    static constexpr int ROW_POTIONS = 0;
    static constexpr int ROW_MONEY_BAGS = 1;
    static constexpr int ROW_ENEMIES = 2;
    static constexpr int ROW_SECRETS = 3;
    static constexpr int NR_ROWS = 4;

    struct SRow
    {
        CKdBitmapItem m_Image;
        std::string m_Label;
        int m_Found = 0;
        int m_Total = 0;
        int m_Points = 0;
    };

    // The framework's loading state with the fade times of "Debriefing.ini".
    CKdGStateRESULTS(CZephGame* a_Game, int a_State, const std::string& a_Name);

    // One frame: the first time the pictures and texts; the window's messages; one step
    // of the phases; the screen drawn with its fade on the game's empty sub level.
    void DoHandle(bool a_FirstTime) override;
    void DoLeave() override;
    // Done from phase 4, once the fade is idle.
    bool DoIsFinished() override;
    // It waits for the player: a frame about every 16 ms.
    DWORD DoGetFrameWait() override { return GetWaitSinceLastFrame(WAITING_FRAME_INTERVAL); }

    // The texts; the text items are made once. Nothing with DebugSkipFonts.
    void HandleOneFrame() override;
    // "Title"; "Continue" while waiting.
    void DoRenderText() override;
    void DoLoadBitmaps() override;
    void DoAddBitmapsToWorld() override;
    // The pictures, the rows and the score lines; a_Percent is not used.
    void DoRenderProgress(int a_Percent) override;

    int GetPhase() const { return m_Phase; }
    const SRow& GetRow(int a_Row) const { return m_Rows.at(a_Row); }
    int GetBonus() const { return m_Bonus; }
    int GetPreviousTotal() const { return m_PreviousTotal; }
    int GetNewTotal() const { return m_NewTotal; }
    int GetSubLevelScore() const { return m_SubLevelScore; }
    const CKdTextItem& GetTitle() const { return m_Title; }
    const CKdTextItem& GetContinue() const { return m_Continue; }
    const CKdTextItem& GetScore() const { return m_Score; }

private:
    // Where the rows go, in virtual pixels.
    struct SScoreBar
    {
        float m_X = 0.0f;
        float m_Y = 0.0f;
        float m_Height = 0.0f;
        float m_TitleX = 0.0f;
        float m_FoundX = 0.0f;
        float m_SlashX = 0.0f;
        float m_TotalX = 0.0f;
        float m_ScoreX = 0.0f;
        float m_OffsetY = 0.0f;
    };

    // The step of the phase machine.
    void StepPhase(bool a_FirstTime);
    // Every row's points, the bonus and the new total; in the adventure the sub level's
    // score and the bonus go to the player's total score.
    void CountPoints(CKdPlayerProperties& a_Properties, int a_GameType, float a_Multiplier);
    // The first frame of an entry: the counts of the hero and of the sub level.
    void ReadCounts(const CKdPlayerProperties& a_Properties);
    // The phase timer: runs from its first check after a restart, on the system time.
    void RestartTimer(DWORD a_Duration);
    bool HasTimerRunOut();
    void ReadScoreBar();
    // Texts in the "Score" font: at a virtual position, or ending at one.
    void PrintAt(const std::string& a_Text, float a_X, float a_Y) const;
    void PrintEndingAt(const std::string& a_Text, float a_X, float a_Y) const;

    CKdScreenLayout m_Layout;
    CKdSubLevelSettings* m_Settings = nullptr;
    int m_Phase = PHASE_START_DELAY;
    DWORD m_TimerDuration = 0;
    DWORD m_TimerStart = 0;
    bool m_TimerStarted = false;
    CKdTextItem m_Title;
    CKdTextItem m_Continue;
    CKdTextItem m_Score;
    std::string m_OldTotalText;
    std::string m_NewTotalText;
    CKdBitmapItem m_ImageBackground;
    CKdBitmapItem m_ImageLogo;
    std::array<SRow, NR_ROWS> m_Rows;
    SScoreBar m_ScoreBar;
    int m_PreviousTotal = 0;
    int m_NewTotal = 0;
    int m_Bonus = 0;
    int m_SubLevelScore = 0;
};
