// Whole runs of the menu: the first start with its movies and the main screen, the
// quit button, the returns from quick play and from an adventure, the hand-over to a
// game and the starts that fail.

#include "MenuRunTest.h"

#include "FormException2.h"
#include "ReqMessage.h"

#include "Data.h"
#include "MainForm.h"
#include "MenuUtils.h"
#include "SaveGame.h"

#include <algorithm>
#include <cmath>

namespace
{
using StartUpTest = MenuRunTest;

uint32_t Pixel(const std::vector<uint32_t>& a_Frame, int a_X, int a_Y)
{
    // Pixels lie row after row from the top left. There is no range check, so the frame must have
    // been captured and the point must lie on the screen.
    return a_Frame[static_cast<size_t>(a_Y) * MenuRunTest::SCREEN_WIDTH + a_X];
}

constexpr uint32_t BACKGROUND = 0x102040; // the bitmap's colour 0x402010 is blue, green, red

// An opaque picture (alpha 255) blended over the background: each channel one step
// short of the picture's where it is brighter, d + floor((s - d) * 255 / 256).
uint32_t Blended(const uint8_t a_Bgr[3])
{
    uint32_t result = 0;
    for (int channel = 0; channel < 3; ++channel)
    {
        // Channel 0 is the low byte, blue, which matches the order of the picture's bytes.
        const int d = static_cast<int>((BACKGROUND >> (8 * channel)) & 0xFF);
        const int s = a_Bgr[channel];
        // From 64 to 200 the step is 136 * 255 / 256 = 135.47, rounded down to 135, which gives
        // 199. From 64 to 0 it is -63.75, rounded down to -64, which gives exactly 0; cutting off
        // the fraction instead would give 1.
        const int blended = d + static_cast<int>(std::floor((s - d) * 255 / 256.0));
        result |= static_cast<uint32_t>(blended) << (8 * channel);
    }
    return result;
}

// Closes the main form, as the system's close command does, once StartUp has run.
void CloseAfterStartUp()
{
    // Until the first activation is over StartUp hasn't run, and closing then would end the run
    // before the part under test.
    if (frmMain != nullptr && !frmMain->FirstActivation())
        PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
}

TEST_F(StartUpTest, FirstStartPlaysBothMoviesThenTheMainScreenWhoseQuitEndsTheMenu)
{
    struct Button
    {
        // A pointer to the member, so the table can be written before any screen exists.
        TGDIButton* TfrmMainScreen::*Member;
        int Left, Top;
        const char* Caption;
        bool Enabled;
    };
    // Help is off because this run has no help file. Previous is listed as enabled although the
    // main screen hides it; that it can't be seen is checked in the picture below.
    const Button buttons[] = {
        {&TfrmMainScreen::btnHelp, 448, 0, "Help", false},
        {&TfrmMainScreen::BtnQuit, 624, 0, "Stoppen", true},
        {&TfrmMainScreen::BtnPrevious, 448, 536, "Vorige", true},
        {&TfrmMainScreen::BtnNext, 624, 536, "Volgende", true},
    };
    bool clicked = false;
    std::vector<uint32_t> frame;
    Run({"/FIRSTTIME"},
        [&]
        {
            TfrmMainScreen* screen = MainScreen();
            // Stands before the early return, because after the click this is the only work left:
            // confirming the question that quitting asks.
            if (screen != nullptr && clicked && frmReqMessage->Showing())
                frmReqMessage->btnReqOk->Click();
            if (screen == nullptr || clicked)
                return;
            for (const Button& button : buttons)
            {
                const TGDIButton* control = screen->*button.Member;
                EXPECT_EQ(control->Left(), button.Left) << button.Caption;
                EXPECT_EQ(control->Top(), button.Top) << button.Caption;
                EXPECT_EQ(control->Caption(), button.Caption);
                EXPECT_EQ(control->Enabled(), button.Enabled) << button.Caption;
            }
            EXPECT_EQ(screen->gdfAppTile->Left(), 8);
            EXPECT_EQ(screen->gdfAppTile->Top(), 8);
            // Captured before the click, so the question doesn't cover the picture.
            frame = Frame();
            ClickAt(624 + 120, 30);
            clicked = true;
        });

    // Without a click no frame was captured, and the pixel checks would read an empty vector.
    ASSERT_TRUE(clicked) << m_DebugOutput;
    EXPECT_EQ(Pixel(frame, 300, 300), BACKGROUND);
    EXPECT_EQ(Pixel(frame, 8 + 64, 8 + 30), Blended(TILE));
    // The tile starts at 8, so 128 further is the first column beyond it; background here pins its
    // right edge.
    EXPECT_EQ(Pixel(frame, 8 + 128, 8 + 30), BACKGROUND);
    EXPECT_EQ(Pixel(frame, 448 + 20, 60), Blended(HELP_DISABLED));
    EXPECT_EQ(Pixel(frame, 624 + 20, 60), Blended(BUTTON));
    EXPECT_EQ(Pixel(frame, 448 + 20, 536 + 5), BACKGROUND) << "the main screen hides Previous";
    const std::vector<std::string> lines = TraceLines();
    // Gives the number of the first line that holds the text, or the number of lines when none
    // does. The comparisons below therefore fail when the text on their left was never traced.
    const auto at = [&](const std::string& a_Text)
    {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& a_Line)
                            { return a_Line.find(a_Text) != std::string::npos; }) -
               lines.begin();
    };
    EXPECT_LT(at("ShowIntroMovie  ( _.\\Leader.avi )"), at("ShowIntroMovie  ( _.\\Intro.avi )"));
    EXPECT_LT(at("ShowIntroMovie  ( _.\\Intro.avi )"), at("TfrmMainScreen.FormCreate (baseform)"));
    EXPECT_LT(at("TfrmMainScreen.BtnQuitClick"), static_cast<long>(lines.size()));
    EXPECT_EQ(General("EXITCODE"), "255");
    EXPECT_EQ(General("PREVSTATE"), "0");
    EXPECT_EQ(win32::GetCurrentDisplayMode().Width, 1024u);
}

TEST_F(StartUpTest, AnUnknownPreviousStateOnlyTraces)
{
    WriteSaveGame(0, "Anna");
    WriteMenuIni("PREVSTATE=5\r\nCURRENTPLAYER=0\r\n");
    bool screenSeen = false;
    Run({"/DEFAULT"},
        [&]
        {
            // Remembers a main screen seen in any of the calls, since only the last state would be
            // left after the run.
            screenSeen |= MainScreen() != nullptr;
            // No main screen comes up for this state, so the run has to be ended from here.
            CloseAfterStartUp();
        });
    EXPECT_EQ(TraceCount("illegal value of Previous : 5"), 1);
    EXPECT_EQ(TraceCount("ShowIntroMovie"), 0);
    EXPECT_FALSE(screenSeen);
    EXPECT_EQ(General("EXITCODE"), "255");
}

TEST_F(StartUpTest, ACompletedAdventurePlaysTheOutroAndEntersTheScore)
{
    WriteSaveGame(0, "Kees");
    // Save slot 0 belongs to Player1, as these files count from one. The completed fifth sublevel
    // marks the adventure as finished.
    m_Folder.WriteFile("Settings/Player1.ini",
                       "[General]\r\nGameType=0\r\n[PLAYER]\r\nTotalScore=1234\r\nLife=2\r\n"
                       "[SubLevel1_5]\r\nCompleted=1\r\n");
    WriteMenuIni("PREVSTATE=2\r\nCURRENTPLAYER=0\r\nGLOAM=0\r\n");
    bool screenSeen = false;
    Run({"/DEFAULT"},
        [&]
        {
            screenSeen |= MainScreen() != nullptr;
            // Waits for the main screen rather than for StartUp, so the outro and the score are
            // done before the close.
            if (screenSeen)
                CloseAfterStartUp();
        });

    EXPECT_TRUE(screenSeen);
    EXPECT_EQ(TraceCount("ShowIntroMovie  ( _.\\Outro.avi )"), 1);
    EXPECT_EQ(TraceCount("ShowIntroMovie  ( _.\\Leader.avi )"), 0);
    EXPECT_EQ(General("GLOAM"), "1");
    vcl::TIniFile menuIni("settings\\menu.ini");
    // 1234 takes the first place, with 500 on the one after it.
    EXPECT_EQ(menuIni.ReadString("HIGHSCORES", "0", ""), "1234");
    EXPECT_EQ(menuIni.ReadString("HIGHSCORES", "name0", ""), "Kees");
    EXPECT_EQ(menuIni.ReadString("HIGHSCORES", "1", ""), "500");
    TSaveGame stored;
    stored.LoadFromFile(SaveGameFileName(0));
    // The score is entered first and the adventure then reset, so the save holds a new game with 3
    // lives and not the 2 from the player file.
    EXPECT_TRUE(stored.FNewGame);
    EXPECT_EQ(stored.FAdventure.FTotalScore, 0);
    EXPECT_EQ(stored.FAdventure.FLife, 3);
    // The closed menu hands a quit over.
    EXPECT_EQ(General("EXITCODE"), "255");
    EXPECT_EQ(General("PREVSTATE"), "0");
}

TEST_F(StartUpTest, ExitTowardsAnAdventureHandsTheGameOverAndAClosedRunQuits)
{
    WriteSaveGame(0, "Anna");
    WriteMenuIni("PREVSTATE=1\r\nCURRENTPLAYER=0\r\n");
    Run({"/DEFAULT"},
        [&]
        {
            // Exit must be asked for once; calls that come while the menu is closing do nothing.
            if (MainScreen() == nullptr || Data->ExitRequested())
                return;
            Data->SetGameMode(2);
            Data->Exit();
        });
    EXPECT_EQ(TraceCount("ShowIntroMovie"), 0);
    // The player file and the run description, then the save game, then the settings.
    const std::vector<std::string> lines = TraceLines();
    // Counts from the end of the trace to the last line that holds the text, so a greater number
    // means earlier. The player file is therefore written before the save game, and the save game
    // before the settings.
    const auto at = [&](const std::string& a_Text)
    {
        return std::find_if(lines.rbegin(), lines.rend(),
                            [&](const std::string& a_Line)
                            { return a_Line.find(a_Text) != std::string::npos; }) -
               lines.rbegin();
    };
    EXPECT_GT(at("TSaveGame.WriteToInis"), at("TSaveGame.SaveToFile  ( _.\\SaveGame0.KDR )"));
    EXPECT_GT(at("TSaveGame.SaveToFile  ( _.\\SaveGame0.KDR )"), at("TMenuIni.DoSaveToFile"));
    // A text that is missing would give the number of lines, so this proves the last of the three
    // was traced.
    EXPECT_LT(at("TMenuIni.DoSaveToFile"), static_cast<long>(lines.size()));
    vcl::TIniFile playerFile("Settings\\Player1.ini");
    EXPECT_EQ(playerFile.ReadString("General", "PlayerName", ""), "Anna");
    vcl::TIniFile run("Settings\\Game.ini");
    EXPECT_EQ(run.ReadString("Run", "PlayerNumber", ""), "1");
    EXPECT_EQ(run.ReadString("Level1", "NrSubLevels", ""), "5");
    EXPECT_EQ(General("EXITCODE"), "40");
    // The mode chosen above is left as the previous state, and the next start uses it to know that
    // it comes back from an adventure.
    EXPECT_EQ(General("PREVSTATE"), "2");
    EXPECT_EQ(General("CURRENTPLAYER"), "0");

    // Back from the game, which completed nothing: the results are read back, then the
    // menu is closed.
    playerFile.WriteInteger("PLAYER", "TotalScore", 77);
    NextRun();
    // The settings are not written anew: this run relies on the state and the player that the
    // first run left in them.
    Run({"/DEFAULT"}, [] { CloseAfterStartUp(); });
    TSaveGame stored;
    stored.LoadFromFile(SaveGameFileName(0));
    // The 77 has travelled from the player file into the save game.
    EXPECT_EQ(stored.FAdventure.FTotalScore, 77);
    EXPECT_EQ(TraceCount("ShowIntroMovie  ( _.\\Outro.avi )"), 0);
    EXPECT_EQ(General("EXITCODE"), "255");
    EXPECT_EQ(General("PREVSTATE"), "0");
}

TEST_F(StartUpTest, AFailedStartIsShownTracedAndEndsWithAQuit)
{
    struct Case
    {
        const char* Remove;
        const char* Message;
        // Tells whether the main form is made before the missing file is noticed.
        bool MainForm;
    };
    const Case cases[] = {
        {"Settings/static.ini", "static.ini\", does not exist", true},
        {"Agent/Kadro.ghc", "Help context file not found", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Remove);
        NextRun();
        // Writes the whole folder again before one file is removed, so each case lacks only its
        // own file.
        WriteProgramFolder();
        std::filesystem::remove(m_Folder.HostPath(c.Remove));
        // The exception dialog, when the logger was there for it, is told to ignore.
        Run({"/DEFAULT"},
            [&]
            {
                for (int i = 0; i < vcl::Screen().FormCount(); ++i)
                    if (auto* dialog = dynamic_cast<TfrmException2*>(vcl::Screen().Forms(i));
                        dialog != nullptr && dialog->Showing())
                    {
                        // The choice has to be made before OK, which closes the dialog with
                        // whatever is selected.
                        dialog->radioIgnore->Click();
                        dialog->btnOk->Click();
                    }
            });
        // Depending on how far the start got, the message is in the debug output or in the log;
        // the log may not exist, which counts as empty.
        const std::string shown = m_DebugOutput + m_Folder.ReadFile("kdgmenu.log").value_or("");
        EXPECT_NE(shown.find(c.Message), std::string::npos) << shown;
        EXPECT_GE(TraceCount(c.Message), 1);
        EXPECT_EQ(TraceCount("TfrmMain.FormCreate"), c.MainForm ? 1 : 0);
        EXPECT_EQ(TraceCount("TfrmMain.StartUp"), 0);
        // A failed start leaves the same exit code and state as a normal quit, so no game is
        // started after it.
        EXPECT_EQ(General("EXITCODE"), "255");
        EXPECT_EQ(General("PREVSTATE"), "0");
        EXPECT_EQ(win32::GetCurrentDisplayMode().Width, 1024u);
    }
}
} // namespace
