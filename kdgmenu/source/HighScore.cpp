/*
 * Builds a table of ten rows with three labels each and fills it when the screen is shown. The
 * constructor makes the labels and hooks up the events, FormCreate places them, and FormShow fills
 * them from the score table that Data holds. While the rows are filled, the player's own entry
 * sits in that shared table, and m_PlayerRow decides the colour and state text of each row. The
 * second reload takes the entry out again, so the captions have to be set before it.
 */
#include "HighScore.h"

#include "Data.h"
#include "MenuLabel.h"
#include "MenuStrings.h"
#include "TraceScope.h"

#include <algorithm>

namespace
{
// In the VCL a negative font height is the character height without the internal leading.
constexpr int ROW_FONT_HEIGHT = -16;
constexpr int NAME_LEFT = 166;
constexpr int SCORE_LEFT = 322;
constexpr int STATE_LEFT = 464;
constexpr int HEADER_TOP = 147;
// [MenuStrings] entries.
constexpr int TEXT_NAME = 10;
constexpr int TEXT_SCORE = 11;
constexpr int TEXT_STATE = 29;
constexpr int TEXT_STATE_OTHERS = 32;
constexpr int TEXT_BLOCK = 33;
constexpr int TEXT_TITLE = 46;
constexpr int TEXT_FIRST_LEVEL = 53;
constexpr int LEVEL_COUNT = 5;

std::string RowName(const char* a_Column, int a_Row)
{
    return a_Column + std::to_string(a_Row);
}
} // namespace

TfrmHighScore::TfrmHighScore(vcl::TComponent* a_Owner)
    : TGameMenuScreen(a_Owner, ScreenClassOf<TfrmHighScore>())
{
    // The rows are made at top 0; FormCreate moves them to their places.
    for (int row = 0; row < ROWS; ++row)
    {
        Player[row] = NewMenuLabel(this, this, RowName("Player", row), NAME_LEFT, 0, ROW_FONT_HEIGHT);
        Score[row] = NewMenuLabel(this, this, RowName("Score", row), SCORE_LEFT, 0, ROW_FONT_HEIGHT);
        Level[row] = NewMenuLabel(this, this, RowName("Level", row), STATE_LEFT, 0, ROW_FONT_HEIGHT);
    }
    lblNameTitle = NewMenuLabel(this, this, "lblNameTitle", NAME_LEFT, HEADER_TOP, ROW_FONT_HEIGHT);
    lblScoreTitle = NewMenuLabel(this, this, "lblScoreTitle", SCORE_LEFT, HEADER_TOP, ROW_FONT_HEIGHT);
    lblStateTitle = NewMenuLabel(this, this, "lblStateTitle", STATE_LEFT, HEADER_TOP, ROW_FONT_HEIGHT);
    lblTextBlock = NewMenuLabel(this, this, "lblTextBlock", NAME_LEFT, 104, ROW_FONT_HEIGHT);
    BtnQuit->SetOnClick(vcl::TNotifyEvent::Of<&TfrmHighScore::BtnQuitClick>(this));
    BtnPrevious->SetOnClick(vcl::TNotifyEvent::Of<&TfrmHighScore::BtnPreviousClick>(this));
    SetOnCreate(vcl::TNotifyEvent::Of<&TfrmHighScore::FormCreate>(this));
    SetOnShow(vcl::TNotifyEvent::Of<&TfrmHighScore::FormShow>(this));
}

void TfrmHighScore::SetHeaderCaptions()
{
    lblScoreTitle->SetCaption(MenuString(TEXT_SCORE));
    lblNameTitle->SetCaption(MenuString(TEXT_NAME));
    lblStateTitle->SetCaption(MenuString(TEXT_STATE));
}

void TfrmHighScore::FormCreate(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormCreate");
    TGameMenuScreen::FormCreate(a_Sender);
    SetHeaderCaptions();
    for (int row = 0; row < ROWS; ++row)
    {
        // Row 0 stands at 187 and row 9 at 187 + 25 * 9 = 412.
        const int top = ROW_TOP + ROW_STEP * row;
        Player[row]->SetTop(top);
        Score[row]->SetTop(top);
        Level[row]->SetTop(top);
        Player[row]->SetLeft(NAME_LEFT);
        Score[row]->SetLeft(SCORE_LEFT);
        Level[row]->SetLeft(STATE_LEFT);
    }
    lblNameTitle->SetBounds(NAME_LEFT, HEADER_TOP, lblNameTitle->Width(), lblNameTitle->Height());
    lblScoreTitle->SetBounds(SCORE_LEFT, HEADER_TOP, lblScoreTitle->Width(), lblScoreTitle->Height());
    lblStateTitle->SetBounds(STATE_LEFT, HEADER_TOP, lblStateTitle->Width(), lblStateTitle->Height());
}

void TfrmHighScore::FormShow(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".FormShow");
    TGameMenuScreen::FormShow(a_Sender);
    lblTitle->SetCaption(MenuString(TEXT_TITLE));
    lblTextBlock->SetCaption(MenuString(TEXT_BLOCK));
    BtnNext->SetVisible(false);
    SetActiveControl(BtnPrevious->WrappedControl());

    TMenuIni& menuIni = *Data->MenuIni();
    menuIni.ReloadHighScores();
    const TSaveGame& player = *Data->SaveGame();
    THighScore entry{player.GetTotalScore(), player.GetPlayerName()};
    // Cleared first, so that a row from an earlier showing doesn't stay marked when the score
    // misses the ten this time.
    m_PlayerRow = -1;
    menuIni.InsertHighScore(entry, m_PlayerRow);
    SetHeaderCaptions();
    for (int row = 0; row < ROWS; ++row)
    {
        const vcl::TColor color = HighScoreColor(row);
        Score[row]->Font().SetColor(color);
        Player[row]->Font().SetColor(color);
        Level[row]->Font().SetColor(color);
        Score[row]->SetCaption(HighScoreText(row));
        Player[row]->SetCaption(menuIni.GetHighScore(row).Name);
        Level[row]->SetCaption(HighScoreState(row));
    }
    // Drops the player's entry from the shared table again. m_PlayerRow stays set, so
    // HighScoreText called after this reads the stored entry of a row, which can differ from what
    // the label shows.
    menuIni.ReloadHighScores();
}

std::string TfrmHighScore::HighScoreText(int a_Row) const
{
    const THighScore& entry = Data->MenuIni()->GetHighScore(a_Row);
    // Without the name test, an unnamed entry with a score of 0 would show as "0".
    return entry.Name.empty() ? std::string() : std::to_string(entry.Score);
}

std::string TfrmHighScore::HighScoreState(int a_Row) const
{
    if (a_Row != m_PlayerRow)
        return MenuString(TEXT_STATE_OTHERS);
    // A level index outside the five levels names the nearest level.
    const int level = std::clamp(Data->SaveGame()->GetCurrentLevel(), 0, LEVEL_COUNT - 1);
    // Level index 2 gives entry 55; an index of 7 is clamped to 4 and gives 57, and -1 gives 53.
    return MenuString(TEXT_FIRST_LEVEL + level);
}

vcl::TColor TfrmHighScore::HighScoreColor(int a_Row) const
{
    // With m_PlayerRow at -1 no row matches, so all ten are white.
    return a_Row == m_PlayerRow ? PLAYER_ROW_COLOR : vcl::clWhite;
}

void TfrmHighScore::BtnQuitClick(vcl::TObject*)
{
    const TTraceScope trace(ClassName() + ".BtnQuitClick");
    ConfirmAndQuit(false);
}

void TfrmHighScore::BtnPreviousClick(vcl::TObject* a_Sender)
{
    const TTraceScope trace(ClassName() + ".BtnPreviousClick");
    TGameMenuScreen::BtnPreviousClick(a_Sender);
    // Ends what is still sounding before the voice starts; the handler returns only after the wait
    // for the voice.
    Data->SoundManager()->StopCurrentSound();
    Data->PlayVoice("KDMn6");
    Data->WaitForVoice();
}
