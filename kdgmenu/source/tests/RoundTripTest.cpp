// The road from a fresh run folder to a game and back: the forced name, adventure,
// difficulty and start; the hand-over files; a stand-in game's results; the second
// menu run that finishes the adventure; and the confirmed quit.

#include "RoadTest.h"

#include "DifficultyScreen.h"
#include "PlayerNameDialog.h"
#include "ReqMessage.h"
#include "StartGameScreen.h"

#include "host/HeadlessHost.h"

namespace
{
// Plays a first start through to a game, imitates that game and lets a second menu run take in its
// results. The first run types a name, picks the adventure and a difficulty and presses Next on
// the start screen, which ends the run. The test then reads the hand-over settings, StandInGame
// changes the player file as a finished adventure would, and the second run has to find that. The
// files in the run folder are the link between the stages, so their order matters.
constexpr int A_SCAN_CODE = 0x1E;

using RoundTripTest = RoadTest;

// What the game leaves in the player file after it completed the adventure.
void StandInGame()
{
    // Player1.ini belongs to the player in slot 0, since the files count players from 1. The score
    // of 1234 written here is looked for in the high scores after the second run.
    vcl::TIniFile file(".\\Settings\\Player1.ini");
    file.WriteString("PLAYER", "MaxHealth", "10.000000");
    file.WriteString("PLAYER", "TotalScore", "1234");
    file.WriteString("SubLevel1_5", "Completed", "1");
}

TEST_F(RoundTripTest, AFirstStartToAGameAndBackToTheQuit)
{
    enum
    {
        NAME,
        TYPED,
        NAMED,
        DIFFICULTY,
        START,
        STARTED
    } step = NAME;
    Run({"/FIRSTTIME"},
        [&]
        {
            if (step == NAME)
            {
                TfrmPlayerName* dialog = Showing<TfrmPlayerName>();
                if (dialog == nullptr)
                    return;
                // A first start has no player to fall back on, so the name cannot be cancelled.
                EXPECT_FALSE(dialog->btnReqCancel->Visible());
                EXPECT_EQ(dialog->btnReqOk->Left(), dialog->Width() - dialog->btnReqOk->Width());
                EXPECT_EQ(dialog->btnReqOk->Caption(), "OK");
                EXPECT_NE(dialog->lblEnterName->Caption().find("OK"), std::string::npos);
                dialog->txtPlayerName->SetText("");
                EXPECT_FALSE(dialog->btnReqOk->Enabled());
                auto& headless = static_cast<host::HeadlessHost&>(host::GetHost());
                // Thirteen presses, each followed by a release, are one more than the name may
                // hold. They are posted, so the text is read in the next step.
                for (int i = 0; i < 13; ++i)
                {
                    headless.PostKey(A_SCAN_CODE, true);
                    headless.PostKey(A_SCAN_CODE, false);
                }
                step = TYPED;
            }
            else if (step == TYPED)
            {
                TfrmPlayerName* dialog = Showing<TfrmPlayerName>();
                // A failed assertion leaves this call of the callback but not the run itself.
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->txtPlayerName->Text(), std::string(12, 'a')) << "the 13th is ignored";
                EXPECT_TRUE(dialog->btnReqOk->Enabled());
                dialog->txtPlayerName->SetText("Anna");
                ClickOn(dialog->btnReqOk);
                step = NAMED;
            }
            else if (step == NAMED && Showing<TfrmPlayerName>() == nullptr && MainScreen() != nullptr)
            {
                TfrmMainScreen* screen = MainScreen();
                EXPECT_TRUE(screen->BtnAvontuur->GetChecked());
                EXPECT_EQ(screen->lblTextBlock->Caption(), "Welkom Anna! Klik op Volgende.");
                ClickOn(screen->BtnNext);
                step = DIFFICULTY;
            }
            else if (step == DIFFICULTY)
            {
                if (TfrmDifficulty* screen = Showing<TfrmDifficulty>())
                {
                    ClickOn(screen->BtnNormalD);
                    ClickOn(screen->BtnNext);
                    step = START;
                }
            }
            else if (step == START)
            {
                if (TfrmStartGame* screen = Showing<TfrmStartGame>())
                {
                    EXPECT_EQ(screen->lblPlayerInfo->Caption(), "Anna");
                    EXPECT_EQ(screen->lblDifficulty->Caption(), "Normaal");
                    EXPECT_EQ(screen->lblLevelName->Caption(), "Level 1");
                    EXPECT_EQ(screen->lblTitle->Caption(), "Start spel - Avontuur");
                    ClickOn(screen->BtnNext);
                    step = STARTED;
                }
            }
        });
    // Fatal, because the files checked below are written when the game is started; without that,
    // each later check would fail for the same reason.
    ASSERT_EQ(step, STARTED);
    const std::string player = "Settings\\Player1.ini";
    const std::string game = "Settings\\Game.ini";
    struct Value
    {
        std::string File;
        const char* Section;
        const char* Key;
        const char* Expected;
    };
    // Current player 0 in menu.ini is number 1 for the game. IniValue gives a dash for a missing
    // key, so an absent value cannot pass for an expected one.
    const Value handedOver[] = {
        {player, "General", "PlayerName", "Anna"},
        {player, "General", "DifficultyLevel", "1"},
        {player, "General", "GameType", "0"},
        {game, "Run", "PlayerNumber", "1"},
        {game, "Run", "StartLevelNumber", "1"},
        {game, "Run", "StartSubLevelNumber", "1"},
        {game, "Run", "StartSubSubLevelNumber", "1"},
        {game, "Run", "Replay", "0"},
        {game, "Run", "IsLowEndPC", "0"},
        {"Settings\\menu.ini", "GENERAL", "EXITCODE", "40"},
        {"Settings\\menu.ini", "GENERAL", "PREVSTATE", "2"},
        {"Settings\\menu.ini", "GENERAL", "CURRENTPLAYER", "0"},
    };
    for (const Value& value : handedOver)
        EXPECT_EQ(IniValue(value.File, value.Section, value.Key), value.Expected)
            << value.Section << "/" << value.Key;
    ASSERT_TRUE(m_Folder.Exists("SaveGame0.KDR"));
    // Pins the length of a save game file, so a change to the stored fields that alters it shows
    // up here.
    EXPECT_EQ(std::filesystem::file_size(m_Folder.HostPath("SaveGame0.KDR")), 191u);

    StandInGame();

    NextRun();
    bool quitAsked = false;
    Run({"/DEFAULT"},
        [&]
        {
            // The request is looked for first, because the main screen may still show beneath it.
            // Once OK is posted, quitAsked stops further clicks on Quit.
            if (TfrmReqMessage* request = Showing<TfrmReqMessage>())
            {
                ClickOn(request->btnReqOk);
                quitAsked = true;
            }
            else if (TfrmMainScreen* screen = MainScreen(); screen != nullptr && !quitAsked)
                ClickOn(screen->BtnQuit);
        });
    EXPECT_TRUE(quitAsked);
    EXPECT_EQ(TraceCount("TfrmMain.ShowOutro"), 1);
    EXPECT_EQ(General("EXITCODE"), "255");
    EXPECT_EQ(General("PREVSTATE"), "0");
    // The completed adventure sets the flag that opens all quick play levels.
    EXPECT_EQ(General("GLOAM"), "1");
    EXPECT_EQ(IniValue("Settings\\menu.ini", "HIGHSCORES", "0"), "1234");
    EXPECT_EQ(IniValue("Settings\\menu.ini", "HIGHSCORES", "name0"), "Anna");
    TSaveGame saveGame;
    saveGame.LoadFromFile("SaveGame0.KDR");
    // The finished game's 1234 points live on in the high scores, while the save game itself is
    // back at 0.
    EXPECT_TRUE(saveGame.FNewGame) << "the next adventure starts afresh";
    EXPECT_EQ(saveGame.GetTotalScore(), 0);
}
} // namespace
