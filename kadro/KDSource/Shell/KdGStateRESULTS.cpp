/*
 * Runs the debriefing as a phase machine that takes at most one step a frame. DoHandle loads
 * pictures and texts on the first frame, lets StepPhase advance and then draws, so a frame shows
 * the numbers of the step just taken. StepPhase notes the counts of the hero and the sub level on
 * entry, waits, zeroes the points, has CountPoints compute them and waits again for a key or the
 * timer. The drawing only reads the members these steps fill.
 */
#include "KdGStateRESULTS.h"

#include "KdGameType.h"
#include "KdInput.h"
#include "KdPlayerProperties.h"
#include "KdSubLevelSettings.h"

#include "WexAssert.h"
#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "WexNumber.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephGlobalSettings.h"
#include "ZephPlayer.h"

namespace
{
constexpr const char* MODULE_SECTION = "General";
// The texts grow on the smallest display mode.
constexpr float MODULE_MODE_0_SIZE_FACTOR = 1.43f;
// The score lines follow the rows: the bonus, the old and the new total.
constexpr int MODULE_BONUS_ROW = 5;
constexpr int MODULE_OLD_TOTAL_ROW = 6;
constexpr int MODULE_NEW_TOTAL_ROW = 7;

// Indexed by ROW_POTIONS to ROW_SECRETS, as are the labels below; a changed row order must be made
// in both tables and in the constants.
constexpr const char* MODULE_ROW_IMAGES[CKdGStateRESULTS::NR_ROWS] = {"ImagePotion", "ImageMoney",
                                                                      "ImageEnemy", "ImageSecret"};
constexpr const char* MODULE_ROW_LABELS[CKdGStateRESULTS::NR_ROWS] = {"PotionTXT", "MoneyTXT", "EnemyTXT",
                                                                      "SecretTXT"};

std::string MODULE_Number(int a_Value)
{
    return WexFormat("%d", a_Value);
}
} // namespace

CKdGStateRESULTS::CKdGStateRESULTS(CZephGame* a_Game, int a_State, const std::string& a_Name)
    : CZephGameState_GS_LOADING(a_Game, a_State, a_Name), m_Layout("Debriefing.ini")
{
    m_Layout.ReadFadeTimes(*this);
}

void CKdGStateRESULTS::DoHandle(bool a_FirstTime)
{
    // This comes before StepPhase and the drawing: the layout numbers, fonts and pictures must be
    // there when the first frame is drawn.
    if (a_FirstTime)
    {
        DoLoadBitmaps();
        HandleOneFrame();
    }
    DoAddBitmapsToWorld();
    // The screen waits for the player: the window's messages and the input devices.
    std::string reply;
    CZephApplication::Instance()->ProcessMessages(false, reply);
    StepPhase(a_FirstTime);
    CZephEngine* engine = CZephEngine::Instance();
    engine->BeginFrame();
    DoRenderProgress(0);
    DoRenderText();
    // The fade goes over the finished screen, so it follows all drawing but stays inside the
    // frame.
    DoFade(GetGame()->GetEmptySubLevel());
    engine->EndFrame();
}

void CKdGStateRESULTS::DoLeave()
{
    // The record belongs to the sub level being left. StepPhase looks it up only while the pointer
    // is null, so clearing it makes the next entry fetch the record of its own sub level.
    m_Settings = nullptr;
}

bool CKdGStateRESULTS::DoIsFinished()
{
    // The phase alone is not enough: a fade still running would be cut off.
    return m_Phase >= PHASE_DONE && IsFadeIdle();
}

void CKdGStateRESULTS::HandleOneFrame()
{
    // Without fonts m_Score.m_Font stays null unless an earlier entry made it, and
    // DoRenderProgress then draws the pictures alone.
    if (GET_GLOBAL_SETTING_DebugSkipFonts().GetInt() != 0)
    {
        if (GET_GLOBAL_SETTING_DebugFont().GetInt() != 0)
            WexTrace("CKdGStateRESULTS::HandleOneFrame(): don't create font");
        return;
    }
    // A size of 10 becomes 14.3 in mode 0. The factor matters only when a font is made, so a later
    // change of the display mode leaves existing fonts as they are.
    const float sizeFactor =
        GET_GLOBAL_SETTING_DisplayMode().GetInt() == 0 ? MODULE_MODE_0_SIZE_FACTOR : 1.0f;
    m_Layout.LoadTextItem("Title", m_Title, KdGetScreenText("DebriefTXT"), sizeFactor);
    m_Layout.LoadTextItem("Continue", m_Continue, KdGetScreenText("ContinueTXT"), sizeFactor);
    // This item is not drawn as a whole: its font prints all rows and score lines, and its text is
    // the label of the bonus line.
    m_Layout.LoadTextItem("Score", m_Score, KdGetScreenText("TotalScoreTXT"), sizeFactor);
    m_OldTotalText = KdGetScreenText("OldTotalScoreTXT");
    m_NewTotalText = KdGetScreenText("NewTotalScoreTXT");
}

void CKdGStateRESULTS::DoRenderText()
{
    m_Title.Draw();
    if (m_Phase == PHASE_WAIT)
        m_Continue.Draw();
}

void CKdGStateRESULTS::DoLoadBitmaps()
{
    m_Layout.LoadBitmapItem("ImageBgnd", m_ImageBackground, false);
    m_Layout.LoadBitmapItem("ImageLogo", m_ImageLogo, true);
    for (int row = 0; row < NR_ROWS; ++row)
        m_Layout.LoadBitmapItem(MODULE_ROW_IMAGES[row], m_Rows[row].m_Image, true);
    ReadScoreBar();
}

void CKdGStateRESULTS::DoAddBitmapsToWorld()
{
    m_ImageBackground.AddToWorld();
    m_ImageLogo.AddToWorld();
    for (const SRow& row : m_Rows)
        row.m_Image.AddToWorld();
}

void CKdGStateRESULTS::ReadScoreBar()
{
    // A missing or non-finite number becomes 0, which puts that column or line at the bar's own
    // origin.
    const auto read = [this](const char* a_Key) { return m_Layout.ReadNumber(a_Key, 0); };
    m_ScoreBar.m_X = read("ScoreBar.X");
    m_ScoreBar.m_Y = read("ScoreBar.Y");
    m_ScoreBar.m_Height = read("ScoreBar.Height");
    m_ScoreBar.m_TitleX = read("ScoreBar.TitleX");
    m_ScoreBar.m_FoundX = read("ScoreBar.FoundX");
    m_ScoreBar.m_SlashX = read("ScoreBar.SlashX");
    m_ScoreBar.m_TotalX = read("ScoreBar.TotalX");
    m_ScoreBar.m_ScoreX = read("ScoreBar.ScoreX");
    m_ScoreBar.m_OffsetY = read("ScoreBar.OffsetY");
}

void CKdGStateRESULTS::StepPhase(bool a_FirstTime)
{
    CZephGame* game = CZephApplication::Instance()->GetGame();
    auto* player = dynamic_cast<CZephPlayer*>(game->GetCurrentSubLevel()->GetPlayer());
    WEXASSERT(player != 0);
    auto* properties = dynamic_cast<CKdPlayerProperties*>(player->GetGameProperties());
    WEXASSERT(properties != 0);
    const int gameType = KdReadGameType();
    auto* input = dynamic_cast<CKdInput*>(CZephApplication::Instance()->GetInput());

    const std::string& file = m_Layout.GetIniFileName();
    // Points for each item found: with the default of 15, three money bags give 45.
    const float multiplier = m_Layout.ReadNumber("ScoreMultiplier", 15);
    float startDelay = CWexFloatSetting("StartDelay", MODULE_SECTION, 1.0f, 0.0f, 10.0f, file).GetFloat();
    // The test is written as a negation so that NaN, for which every comparison is false, also
    // gets the default of one second. A delay of 0 becomes one second too.
    if (!(startDelay > 0.0f))
        startDelay = 1.0f;

    // Must stay ahead of ReadCounts, which takes the row totals from this record without a check
    // of its own.
    if (m_Settings == nullptr)
    {
        m_Settings = dynamic_cast<CKdSubLevelSettings*>(game->GetCurrentSubLevel()->GetSubLevelSettings());
        WEXASSERT_MSG(m_Settings != NULL, "Settings could not be loaded");
    }
    if (a_FirstTime)
    {
        m_Phase = PHASE_START_DELAY;
        RestartTimer(static_cast<DWORD>(WexToInt(static_cast<double>(startDelay) * 1000.0)));
        ReadCounts(*properties);
    }

    switch (m_Phase)
    {
    case PHASE_START_DELAY:
        // The check on the entry frame also starts the clock, so the time spent loading the
        // pictures is not part of the delay.
        if (HasTimerRunOut())
        {
            RestartTimer(WAIT_TIME);
            m_Phase = PHASE_RESET;
        }
        break;
    case PHASE_RESET:
        m_Phase = PHASE_COUNT;
        // The zeros are drawn for one frame; the next one goes through PHASE_COUNT and shows the
        // real points.
        for (SRow& row : m_Rows)
            row.m_Points = 0;
        m_Bonus = 0;
        m_NewTotal = 0;
        RestartTimer(WAIT_TIME);
        break;
    case PHASE_COUNT:
        // Runs once per entry, as the phase moves on in the same step. A second run would add the
        // points to the player's total again.
        CountPoints(*properties, gameType, multiplier);
        RestartTimer(WAIT_TIME);
        m_Phase = PHASE_WAIT;
        break;
    case PHASE_WAIT:
        // Without a CKdInput no key could ever end the wait, so the screen closes at once. The
        // timer is asked before the keys, and its first check starts the 90 seconds.
        if (input == nullptr || HasTimerRunOut() || input->IsFirePressed() || input->IsJumpPressed())
            m_Phase = PHASE_DONE;
        break;
    default:
        break;
    }
}

void CKdGStateRESULTS::CountPoints(CKdPlayerProperties& a_Properties, int a_GameType, float a_Multiplier)
{
    // Sums in double, held in the int range.
    double bonus = 0.0;
    for (SRow& row : m_Rows)
    {
        // Example with a multiplier of 15: 2, 3, 10 and 1 found give 30, 45, 150 and 15 points, a
        // bonus of 240.
        row.m_Points = WexToInt(static_cast<double>(row.m_Found) * a_Multiplier);
        bonus += row.m_Points;
    }
    m_Bonus = WexToInt(bonus);
    // With a previous total of 1000 and a sub level score of 500, that bonus makes 1740. The sum
    // uses the total noted on entry, so the addition below does not count twice.
    m_NewTotal = WexToInt(static_cast<double>(m_PreviousTotal) + m_SubLevelScore + m_Bonus);
    // Other game types show the same sum but leave the player's total alone. In the example 740 is
    // added, since the 1000 are already in the total.
    if (a_GameType == KD_GAME_TYPE_ADVENTURE)
        a_Properties.AddTotalScore(WexToInt(static_cast<double>(m_SubLevelScore) + m_Bonus));
}

void CKdGStateRESULTS::ReadCounts(const CKdPlayerProperties& a_Properties)
{
    // The labels are fetched at every entry, so they follow a change of language.
    for (int row = 0; row < NR_ROWS; ++row)
        m_Rows[row].m_Label = KdGetScreenText(MODULE_ROW_LABELS[row]);
    m_Rows[ROW_POTIONS].m_Found = a_Properties.GetMagicPotions();
    m_Rows[ROW_MONEY_BAGS].m_Found = a_Properties.GetMoneyBags();
    m_Rows[ROW_ENEMIES].m_Found = a_Properties.GetEnemiesKilled();
    // The sub level stored its statistics and started its counters over as it was left:
    // its secret counts answer what it stored. The row's total is the settings' below.
    int storedTotal = 0;
    // The call gives both counts; only the found one is kept.
    CZephApplication::Instance()->GetGame()->GetCurrentSubLevel()->GetSecretCounts(
        storedTotal, m_Rows[ROW_SECRETS].m_Found);
    // Both scores are copied now because CountPoints changes the player's total later, while the
    // screen goes on showing the old one.
    m_PreviousTotal = a_Properties.GetTotalScore();
    m_SubLevelScore = a_Properties.GetScore();
    m_Rows[ROW_POTIONS].m_Total = m_Settings->GetNrPotions();
    m_Rows[ROW_MONEY_BAGS].m_Total = m_Settings->GetNrMoneyBags();
    m_Rows[ROW_ENEMIES].m_Total = m_Settings->GetNrEnemies();
    m_Rows[ROW_SECRETS].m_Total = m_Settings->GetNrSecrets();
}

void CKdGStateRESULTS::RestartTimer(DWORD a_Duration)
{
    // The clock is not read here: the duration begins when HasTimerRunOut is first called, however
    // much later that is.
    m_TimerDuration = a_Duration;
    m_TimerStarted = false;
}

bool CKdGStateRESULTS::HasTimerRunOut()
{
    const DWORD now = ZephGetSystemTime();
    if (!m_TimerStarted)
    {
        m_TimerStart = now;
        m_TimerStarted = true;
    }
    // The unsigned difference stays right when the millisecond counter wraps: a start 16 ms before
    // the wrap and a check 16 ms after it give 32. Comparing with a precomputed end time would
    // fail there.
    return now - m_TimerStart >= m_TimerDuration;
}

void CKdGStateRESULTS::PrintAt(const std::string& a_Text, float a_X, float a_Y) const
{
    // The font takes fractions of the screen, so virtual pixels are divided by the virtual size.
    // The caller must have checked that the font exists.
    m_Score.m_Font->PrintTextRelative(a_Text, a_X / KD_VIRTUAL_SCREEN_WIDTH, a_Y / KD_VIRTUAL_SCREEN_HEIGHT,
                                      KD_SCREEN_TEXT_COLOR);
}

void CKdGStateRESULTS::PrintEndingAt(const std::string& a_Text, float a_X, float a_Y) const
{
    // GetTextWidth is a fraction of the screen as well and can be subtracted directly: a right
    // edge at 0.5 and a width of 0.1 start the text at 0.4. This keeps numbers of different length
    // aligned on their last digit.
    m_Score.m_Font->PrintTextRelative(a_Text,
                                      a_X / KD_VIRTUAL_SCREEN_WIDTH - m_Score.m_Font->GetTextWidth(a_Text),
                                      a_Y / KD_VIRTUAL_SCREEN_HEIGHT, KD_SCREEN_TEXT_COLOR);
}

void CKdGStateRESULTS::DoRenderProgress(int /*a_Percent*/)
{
    m_ImageBackground.Draw();
    m_ImageLogo.Draw(CZephGame::GetLanguage());
    const SScoreBar& bar = m_ScoreBar;
    const float left = bar.m_X;
    // With m_Y 100 and m_Height 40, row 0 is at 100 and row 5, the bonus, at 300; row 4 stays
    // empty as a gap.
    const auto rowTop = [&bar](int a_Row) { return bar.m_Y + static_cast<float>(a_Row) * bar.m_Height; };
    const bool withFont = m_Score.m_Font.IsNotNull();
    for (int i = 0; i < NR_ROWS; ++i)
    {
        const SRow& row = m_Rows[i];
        const float top = rowTop(i);
        const SKdScreenRect& own = row.m_Image.m_Destination;
        const float x = left / KD_VIRTUAL_SCREEN_WIDTH;
        const float y = top / KD_VIRTUAL_SCREEN_HEIGHT;
        // Only the size of the picture's own rectangle is used; its place comes from the bar, so
        // the position keys of a row picture have no effect here.
        row.m_Image.DrawAt(SKdScreenRect{x, x + own.m_Right - own.m_Left, y, y + own.m_Bottom - own.m_Top},
                           0);
        // Goes on instead of returning, so that the pictures of the later rows are still drawn.
        if (!withFont)
            continue;
        const float textTop = top + bar.m_OffsetY;
        PrintAt(row.m_Label, left + bar.m_TitleX, textTop);
        PrintEndingAt(MODULE_Number(row.m_Found), left + bar.m_FoundX, textTop);
        PrintAt("/", left + bar.m_SlashX, textTop);
        PrintEndingAt(MODULE_Number(row.m_Total), left + bar.m_TotalX, textTop);
        PrintEndingAt(MODULE_Number(row.m_Points), left + bar.m_ScoreX, textTop);
    }
    if (!withFont)
        return;
    const float bonusTop = rowTop(MODULE_BONUS_ROW);
    PrintAt(m_Score.m_Text, left + bar.m_TitleX, bonusTop + 1.0f);
    PrintEndingAt(MODULE_Number(m_Bonus), left + bar.m_ScoreX, bonusTop + bar.m_OffsetY);
    const float oldTop = rowTop(MODULE_OLD_TOTAL_ROW);
    PrintAt(m_OldTotalText, left + bar.m_TitleX, oldTop + bar.m_OffsetY);
    // The old total shown already includes this sub level's score: 1000 and 500 show as 1500, and
    // the bonus leads from there to the new total. The sum is made in double, since two large ints
    // could overflow.
    PrintEndingAt(MODULE_Number(WexToInt(static_cast<double>(m_PreviousTotal) + m_SubLevelScore)),
                  left + bar.m_ScoreX, oldTop + bar.m_OffsetY);
    const float newTop = rowTop(MODULE_NEW_TOTAL_ROW);
    PrintAt(m_NewTotalText, left + bar.m_TitleX, newTop + 1.0f);
    PrintEndingAt(MODULE_Number(m_NewTotal), left + bar.m_ScoreX, newTop + bar.m_OffsetY);
}
