// The high-score screen: the player's own score slotted in for display only, in green
// with the level's name, entry 10 of the file never shown, and the same table after
// leaving and coming back.

#include "MenuPagesTest.h"

#include "HighScore.h"

#include <algorithm>

namespace
{
// Opens the high-score page inside a running menu and compares its labels, flattened to one string
// a row, with the score table written beforehand and the player's own score. Each test writes the
// settings first, then hands RunSteps a list of steps. A step reads the screen only after its
// condition has found it showing. The stored table is read straight from the INI file, apart from
// the screen, so display and storage are checked separately.
class HighScoreTest : public MenuPagesTest
{
protected:
    // The high-score screen once it shows; null before.
    static TfrmHighScore* HighScores()
    {
        // A form that exists but is not showing gives null too, so a waiting step goes on waiting.
        auto* screen = dynamic_cast<TfrmHighScore*>(TSingletonForm::FindSingletonForm(typeid(TfrmHighScore)));
        return screen != nullptr && screen->Showing() ? screen : nullptr;
    }
    static Step GoToHighScores()
    {
        return {[] { return MainScreen() != nullptr; },
                [] { MainScreen()->GotoScreen(ScreenClassOf<TfrmHighScore>()); }};
    }
    // The rows as "name|score|state" with a "*" for the green ones.
    static std::vector<std::string> Rows(const TfrmHighScore& a_Screen)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < TfrmHighScore::ROWS; ++row)
        {
            const size_t i = static_cast<size_t>(row);
            // All three labels must have the colour; a row coloured in part gets no "*" and fails
            // the comparison.
            const bool green = a_Screen.Player[i]->Font().Color() == TfrmHighScore::PLAYER_ROW_COLOR &&
                               a_Screen.Score[i]->Font().Color() == TfrmHighScore::PLAYER_ROW_COLOR &&
                               a_Screen.Level[i]->Font().Color() == TfrmHighScore::PLAYER_ROW_COLOR;
            rows.push_back(a_Screen.Player[i]->Caption() + "|" + a_Screen.Score[i]->Caption() + "|" +
                           a_Screen.Level[i]->Caption() + (green ? "*" : ""));
        }
        return rows;
    }
    std::string StoredHighScores() const
    {
        vcl::TIniFile file("settings\\menu.ini");
        std::string text;
        // Runs to 10 inclusive, so the entry that the screen leaves out is compared as well. A
        // missing key reads as empty text.
        for (int n = 0; n <= 10; ++n)
            text += file.ReadString("HIGHSCORES", std::to_string(n), "") + "," +
                    file.ReadString("HIGHSCORES", "name" + std::to_string(n), "") + ";";
        return text;
    }
};

TEST_F(HighScoreTest, AnEmptyTableShowsThePlayerOnTheFirstRowInGreenAndComingBackShowsTheSame)
{
    // The only entry is number 10, and its 9999 beats Anna's 1234: if the screen used it, she
    // would not be on the first row.
    WriteSettings("10=9999\r\nname10=Zed\r\n");
    m_Player->FAdventure.FTotalScore = 1234;
    m_Player->FAdventure.FLevel = 2;
    // Empty rows show no score, and the state of every row but the player's.
    std::vector<std::string> expected(TfrmHighScore::ROWS, "||T32");
    expected[0] = "Anna|1234|T55*";
    std::vector<std::string> first;
    std::string stored;
    RunSteps({
        {nullptr,
         [&]
         {
             stored = StoredHighScores();
             // Called only to skip the voices traced so far; the count at the end starts here.
             NewVoices();
         }},
        GoToHighScores(),
        {[] { return HighScores() != nullptr; },
         [&]
         {
             TfrmHighScore& screen = *HighScores();
             first = Rows(screen);
             EXPECT_EQ(first, expected);
             EXPECT_EQ(screen.PlayerRow(), 0);
             // Rows() compares with the constant; this pins the constant itself, 65280 being
             // 0x00FF00.
             EXPECT_EQ(screen.Player[0]->Font().Color(), 65280);
             EXPECT_EQ(screen.Level[9]->Top(), 187 + 25 * 9);
             EXPECT_EQ(screen.Score[3]->Left(), 322);
             EXPECT_EQ(screen.lblStateTitle->Caption(), "T29");
             EXPECT_EQ(screen.lblTitle->Caption(), "T46");
             EXPECT_FALSE(screen.BtnNext->Visible());
             EXPECT_TRUE(screen.BtnPrevious->Focused());
             Shot("HighScore");
             ClickOn(*screen.BtnPrevious);
         }},
        GoToHighScores(),
        {[] { return HighScores() != nullptr; },
         [&]
         {
             // Had the first visit stored Anna's score, it could show up here as a second row of
             // hers.
             EXPECT_EQ(Rows(*HighScores()), first) << "the player's score was never stored";
             EXPECT_EQ(StoredHighScores(), stored);
         }},
    });
    const std::vector<std::string> voices = NewVoices();
    EXPECT_EQ(std::count(voices.begin(), voices.end(), "KDMn6"), 1) << "after Previous";
}

TEST_F(HighScoreTest, AScoreBelowTheTenthColoursNoRow)
{
    std::string table;
    // The scores fall from 5000 by 100 a row to 4100 for P9, so 1234 finds no place among the ten.
    for (int n = 0; n < 10; ++n)
        table += std::to_string(n) + "=" + std::to_string(5000 - 100 * n) + "\r\nname" + std::to_string(n) +
                 "=P" + std::to_string(n) + "\r\n";
    WriteSettings(table);
    m_Player->FAdventure.FTotalScore = 1234;
    RunSteps({
        GoToHighScores(),
        {[] { return HighScores() != nullptr; },
         []
         {
             const std::vector<std::string> rows = Rows(*HighScores());
             EXPECT_EQ(rows.front(), "P0|5000|T32");
             EXPECT_EQ(rows.back(), "P9|4100|T32");
             EXPECT_EQ(HighScores()->PlayerRow(), -1);
         }},
    });
}
} // namespace
