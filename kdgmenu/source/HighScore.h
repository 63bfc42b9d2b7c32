#pragma once
// The high-score screen: the ten best scores of "settings\menu.ini" as rows of name,
// score and state, with the current player's own total score slotted in for display
// (in green, when it is good enough for the ten). The table in the file is never
// changed here.

#include "GameMenuScreen.h"

#include <array>
#include <string>

class TfrmHighScore : public TGameMenuScreen
{
public:
    static constexpr int ROWS = 10;
    // Row i stands at ROW_TOP + ROW_STEP * i.
    static constexpr int ROW_TOP = 187;
    static constexpr int ROW_STEP = 25;
    static constexpr vcl::TColor PLAYER_ROW_COLOR = 0x00FF00;

    explicit TfrmHighScore(vcl::TComponent* a_Owner);

    // The base screen, the column headers and the row layout.
    void FormCreate(vcl::TObject* a_Sender);
    // Reads the table, slots the player's score in, fills the rows, reads it again.
    void FormShow(vcl::TObject* a_Sender);
    // The quit question.
    void BtnQuitClick(vcl::TObject* a_Sender);
    // Back to the main screen, then "KDMn6".
    void BtnPreviousClick(vcl::TObject* a_Sender);

    // The entry's score in decimal; empty for an entry without a name.
    std::string HighScoreText(int a_Row) const;
    // The player's level name on the player's row, else the state text.
    std::string HighScoreState(int a_Row) const;
    // Green on the player's row, else white.
    vcl::TColor HighScoreColor(int a_Row) const;
    // The row the player's score took; -1 when it did not enter the ten.
    int PlayerRow() const { return m_PlayerRow; }

    std::array<vcl::TLabel*, ROWS> Player{};
    std::array<vcl::TLabel*, ROWS> Score{};
    std::array<vcl::TLabel*, ROWS> Level{};
    vcl::TLabel* lblNameTitle;
    vcl::TLabel* lblScoreTitle;
    vcl::TLabel* lblStateTitle;
    vcl::TLabel* lblTextBlock;

private:
    void SetHeaderCaptions();

    int m_PlayerRow = -1;
};
