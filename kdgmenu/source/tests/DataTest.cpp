// The data module: creation fills the shared pictures and definitions, the player
// slots, and the hand-over written at its destruction; a failed step ends the process.

#include "MenuResourceTest.h"

#include "Data.h"
#include "ExceptionLogger.h"
#include "MenuUtils.h"

#include "vcl/IniFiles.h"
#include "win32/File.h"

#include <filesystem>
#include <string>

namespace
{
// Takes the data module through its whole life: the command line and files are prepared,
// CreateData builds the module from them, the test changes its state, and DestroyData frees it,
// which writes the save game and settings\menu.ini for the test to read back. Files and command
// line must be ready before CreateData, because the module reads them while it is created. A test
// that loops over cases writes its files again each round, as the previous hand-over has changed
// them. m_Data holds at most one module at a time.
class DataTest : public MenuResourceTest
{
protected:
    void SetUp() override
    {
        MenuResourceTest::SetUp();
        // This makes each test a first run unless it sets another command line before CreateData,
        // as the tests that expect a changed player to be saved do.
        vcl::SetCommandLine({"kdgmenu", "/FIRSTTIME"});
        m_Folder.WriteFile("debug.ini", "[GENERAL]\r\ndebug=1\r\n");
        // [FORMAT] and [HIGHSCORES] are needed: SettingsThatNeverLoadedStillHandOverAQuit writes
        // [GENERAL] alone and gets no MenuIni at all.
        m_Folder.WriteFile(
            "settings/menu.ini",
            "[GENERAL]\r\nCURRENTPLAYER=0\r\n[FORMAT]\r\nTIME=hh:mm\r\n[HIGHSCORES]\r\n0=100\r\nname0=a\r\n"
            "[InputKeys]\r\nNrKeys=1\r\nKey1=Up,38\r\n");
        m_Folder.WriteFile("Settings/static.ini", "[DEFAULTSETTINGS]\r\nUP=38\r\nSoundVolume=70\r\n");
    }

    void TearDown() override
    {
        // Catches the module of a test that did not destroy it. Freeing it writes files, so it has
        // to happen while the base fixture's folder is still there.
        if (m_Data != nullptr)
            vcl::FreeComponent(m_Data);
        MenuResourceTest::TearDown();
    }

    // AfterConstruction is called by hand, as a plain new does not do it. A failed ASSERT leaves
    // only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void CreateData()
    {
        m_Data = new TData(nullptr, nullptr);
        m_Data->AfterConstruction();
        ASSERT_NE(m_Data->BitmapManager(), nullptr) << m_DebugOutput;
    }

    // Destroys the module, which writes the hand-over.
    void DestroyData()
    {
        vcl::FreeComponent(m_Data);
        // Cleared so that TearDown does not free the module a second time.
        m_Data = nullptr;
    }

    // Reads from disk at each call; "-" stands for a key that is absent.
    std::string General(const std::string& a_Key) const
    {
        vcl::TIniFile file("settings\\menu.ini");
        return file.ReadString("GENERAL", a_Key, "-");
    }

    // a_Stored is the slot the file names, a_Slot's by default.
    void WriteSaveGame(int a_Slot, const std::string& a_Name, int a_Stored = -1) const
    {
        TSaveGame game;
        game.SetPlayerName(a_Name);
        game.FSlot = a_Stored < 0 ? a_Slot : a_Stored;
        game.SaveToFile(SaveGameFileName(a_Slot));
    }

    TData* m_Data = nullptr;
};

TEST_F(DataTest, CreationFillsThePicturesAndDefinitions)
{
    // These pictures are 4 wide, so a width of 4 below proves that each shared image came from its
    // file.
    for (const char* name : {"zwart", "MessBgnd", "EditBgnd", "oHeader", "06010000", "06150000", "00120000",
                             "0x120000", "06020000", "06030000", "06160000", "06170000", "06180000"})
        m_Folder.WriteFile(std::string("MenuGfx/") + name + ".tga", TargaFile(4, 3, 0, 0, 0x11));
    for (const char* state : {"0000", "0001", "0002", "0003"})
        m_Folder.WriteFile(std::string("MenuGfx/0004") + state + ".tga", TargaFile(175, 67, 0, 0, 0x22));
    // The fourth state is left out on purpose; its absence is counted below, once for each of the
    // two definitions that use this base name.
    for (const char* state : {"0000", "0001", "0002"})
        m_Folder.WriteFile(std::string("MenuGfx/0216") + state + ".tga", TargaFile(175, 67, 0, 0, 0x33));

    ASSERT_NO_FATAL_FAILURE(CreateData());

    for (int i = 0; i < DATA_IMAGE_COUNT; ++i)
        EXPECT_EQ(m_Data->Image(i).Width(), 4) << i;
    TGDIButtonDefinition* button = m_Data->ButtonDef("gdfBtn");
    ASSERT_NE(button, nullptr);
    const RECT caption = button->CaptionRect().Rect();
    EXPECT_EQ(caption.left, 60);
    EXPECT_EQ(caption.top, 0);
    EXPECT_EQ(caption.right, 160);
    EXPECT_EQ(caption.bottom, 67);
    EXPECT_EQ(button->GetGraphic(TGDICustomButtonDefinition::DISABLED_LINK).Width(), 175);
    EXPECT_NE(m_Data->ButtonDef("gdfJoyStick"), nullptr);
    EXPECT_EQ(TraceCount("Unable to load: 02160003.tga"), 2);
    EXPECT_NE(m_Data->SaveGame(), nullptr);
    EXPECT_EQ(m_Data->GetSoundVolume(), m_Data->SaveGame()->FSettings.FSoundVolume);
}

TEST_F(DataTest, FolderSettingsStayInsideTheProgramFolder)
{
    // An empty setting gives the default folder and a missing closing backslash is added. A parent
    // folder, a drive or a root path is refused, with one trace line, and the default is used.
    const struct
    {
        const char* BitmapDir;
        const char* Folder;
        bool Refused;
    } cases[] = {
        {"", ".\\MenuGfx\\", false},
        {"Andere", "Andere\\", false},
        {".\\Gfx\\Menu", ".\\Gfx\\Menu\\", false},
        {"..\\Gfx", ".\\MenuGfx\\", true},
        {"C:\\Gfx", ".\\MenuGfx\\", true},
        {"\\Gfx", ".\\MenuGfx\\", true},
    };
    for (const auto& c : cases)
    {
        m_Folder.WriteFile("settings/menu.ini", std::string("[GENERAL]\r\nBITMAPDIR=") + c.BitmapDir +
                                                    "\r\n[FORMAT]\r\nTIME=hh:mm\r\n[HIGHSCORES]\r\n0=1\r\n");
        // Trace lines add up over the whole test, so only the difference belongs to this round.
        const int refusedBefore = TraceCount("BITMAPDIR outside the program folder: ");
        ASSERT_NO_FATAL_FAILURE(CreateData());
        EXPECT_EQ(m_Data->BitmapManager()->Folder(), c.Folder) << c.BitmapDir;
        EXPECT_EQ(TraceCount("BITMAPDIR outside the program folder: ") - refusedBefore, c.Refused ? 1 : 0)
            << c.BitmapDir;
        DestroyData();
    }
}

TEST_F(DataTest, HelpFileOnlyWhenItExists)
{
    ASSERT_NO_FATAL_FAILURE(CreateData());
    EXPECT_EQ(m_Data->HelpFile(), "");
    EXPECT_EQ(vcl::Application().HelpFile(), "");
    // The help file is looked for during creation, so a second module is needed to see it appear.
    DestroyData();

    m_Folder.WriteFile("Menu.hlp", "help");
    ASSERT_NO_FATAL_FAILURE(CreateData());
    EXPECT_EQ(m_Data->HelpFile(), ".\\Menu.hlp");
    // The application's copy has ">first" added, which in WinHelp selects the window to open; the
    // module's own HelpFile stays a plain path.
    EXPECT_EQ(vcl::Application().HelpFile(), ".\\Menu.hlp>first");
}

TEST_F(DataTest, VoicesAtThePlayersSoundVolume)
{
    ASSERT_NO_FATAL_FAILURE(CreateData());
    m_Data->SaveGame()->FSettings.SetSoundVolume(35);
    EXPECT_EQ(m_Data->GetSoundVolume(), 35);
    m_Data->PlayVoice("Welkom");
    // A missing voice file is traced and does not throw.
    EXPECT_EQ(TraceCount("Unable to load: Welkom.WAV"), 1);
    // No current sound: the status says stopped at once.
    EXPECT_EQ(m_Data->WaitForVoice(), 2u);
}

TEST_F(DataTest, PlayerSlots)
{
    WriteSaveGame(0, "Anna");
    WriteSaveGame(5, "Piet");
    m_Folder.WriteFile("SaveGame3.KDR", "kort");
    // A save game that names another player's slot would be saved over that player.
    WriteSaveGame(2, "Joop", 5);
    ASSERT_NO_FATAL_FAILURE(CreateData());

    // Slots 0, 2, 3 and 5 have a file. The count includes the damaged one and the one with the
    // wrong slot, although neither can be loaded.
    EXPECT_EQ(m_Data->GetPlayerCount(), 4);
    std::string name;
    int score = -1;
    int level = -1;
    m_Data->GetPlayerName(5, name, score, level);
    EXPECT_EQ(name, "Piet");
    // name still holds "Piet" and score started at -1, so the empty name and the 0 show that an
    // unreadable slot overwrites both.
    m_Data->GetPlayerName(3, name, score, level);
    EXPECT_EQ(name, "");
    EXPECT_EQ(score, 0);

    m_Data->LoadPlayer(5);
    EXPECT_EQ(m_Data->MenuIni()->FCurrentPlayer, 5);
    // A damaged save game leaves the current player as it was.
    EXPECT_THROW(m_Data->LoadPlayer(3), vcl::Exception);
    EXPECT_THROW(m_Data->LoadPlayer(-1), vcl::Exception);
    EXPECT_THROW(m_Data->LoadPlayer(2), vcl::Exception);
    EXPECT_EQ(m_Data->SaveGame()->GetPlayerName(), "Piet");
    EXPECT_EQ(m_Data->MenuIni()->FCurrentPlayer, 5);

    // Slot 0 is taken, so the new player gets slot 1, the first free one.
    m_Data->CreateNewPlayer("Kees");
    EXPECT_EQ(m_Data->MenuIni()->FCurrentPlayer, 1);
    EXPECT_TRUE(m_Folder.ReadFile("SaveGame1.KDR").has_value());
    // Slots count from 0 but the player files from 1, so slot 1 belongs to Player2.ini and
    // deleting the player removes both files.
    m_Folder.WriteFile("Settings/Player2.ini", "[PLAYER]\r\n");
    m_Data->DeletePlayer(1);
    EXPECT_FALSE(m_Folder.ReadFile("SaveGame1.KDR").has_value());
    EXPECT_FALSE(m_Folder.ReadFile("Settings/Player2.ini").has_value());
}

TEST_F(DataTest, TheHandOverFollowsTheGameModeAndTheWayTheMenuEnded)
{
    // Only Exit with a game mode other than 0 gives exit code 40, and PREVSTATE then repeats the
    // mode. Closing without Exit gives 255 and 0, even with mode 2 set.
    const struct
    {
        const char* Case;
        bool Exit;
        uint8_t GameMode;
        const char* ExitCode;
        const char* PrevState;
    } cases[] = {
        {"closed without Exit", false, 2, "255", "0"},
        {"Exit to quit", true, 0, "255", "0"},
        {"Exit to an adventure", true, 2, "40", "2"},
        {"Exit to the high scores", true, 3, "40", "3"},
    };
    for (const auto& c : cases)
    {
        WriteSaveGame(0, "Anna");
        m_Folder.WriteFile(
            "settings/menu.ini",
            "[GENERAL]\r\nCURRENTPLAYER=0\r\n[FORMAT]\r\nTIME=hh:mm\r\n[HIGHSCORES]\r\n0=100\r\nname0=a\r\n");
        // Without /FIRSTTIME, since a first run would not save the name given to the stored player
        // below.
        vcl::SetCommandLine({"kdgmenu"});
        // The conversion to std::string makes this compare text and not pointers. Only a game run
        // needs these two files; the quitting cases come first and do without them.
        if (c.ExitCode == std::string("40"))
        {
            m_Folder.WriteFile("Settings/PlayerDef.ini", "[PLAYER]\r\nLife=9\r\n");
            m_Folder.WriteFile("Settings/GAME.INI", "[General]\r\nNrLevels=1\r\n[Run]\r\nIsLowEndPC=1\r\n");
        }
        ASSERT_NO_FATAL_FAILURE(CreateData());
        m_Data->SetGameMode(c.GameMode);
        if (c.Exit)
            m_Data->Exit();
        // Changed after Exit, so finding "Bert" in the file proves that the save happens at
        // destruction.
        m_Data->SaveGame()->SetPlayerName("Bert");
        DestroyData();
        EXPECT_EQ(General("EXITCODE"), c.ExitCode) << c.Case;
        EXPECT_EQ(General("PREVSTATE"), c.PrevState) << c.Case;
        TSaveGame saved;
        saved.LoadFromFile(SaveGameFileName(0));
        EXPECT_EQ(saved.GetPlayerName(), "Bert") << c.Case;
        // Clears the form state before the next round builds another module in the same process.
        vcl::ResetForms();
    }
    // Slot 0 is player 1 in the files of the game.
    EXPECT_TRUE(m_Folder.ReadFile("Settings/Player1.ini").has_value());
    vcl::TIniFile run("Settings\\GAME.INI");
    EXPECT_EQ(run.ReadString("Run", "PlayerNumber", "-"), "1");
}

// A hand-over step that fails after Exit (no "PlayerDef.ini" for the player file) goes
// to the exception logger: the log keeps the failure, the later steps do not run, so
// "settings\menu.ini" is left as it was, and the run ends as a failure.
TEST_F(DataTest, AFailedHandOverStepLeavesTheMenuSettingsAndFailsTheRun)
{
    WriteSaveGame(0, "Anna");
    vcl::SetCommandLine({"kdgmenu"});
    const std::string before = m_Folder.ReadFile("settings/menu.ini").value_or("");
    // Has to be in place before the module is destroyed, as the failure arises there and goes to
    // this logger.
    InstallExceptionLogger();
    ASSERT_NO_FATAL_FAILURE(CreateData());
    m_Data->SetGameMode(2);
    m_Data->Exit();
    // Exit itself does not fail; the check before and after DestroyData pins the failure to the
    // destruction.
    EXPECT_FALSE(FailedWhileEnding());
    DestroyData();
    EXPECT_TRUE(FailedWhileEnding());
    EXPECT_EQ(m_Folder.ReadFile("settings/menu.ini").value_or(""), before);
    EXPECT_NE(m_Folder.ReadFile("kdgmenu.log").value_or("").find("Installation incomplete!"),
              std::string::npos);
    // This trace belongs to saving the settings, so a count of 0 confirms that the step was not
    // reached.
    EXPECT_EQ(TraceCount("MenuIni after saving:"), 0);
}

TEST_F(DataTest, AFirstRunLeavesThePreviousPlayerAlone)
{
    WriteSaveGame(0, "Anna");
    ASSERT_NO_FATAL_FAILURE(CreateData());
    // The mode asks for a game, but no player was created in this first run, so the hand-over
    // falls back to a quit.
    m_Data->SetGameMode(1);
    m_Data->Exit();
    DestroyData();
    TSaveGame saved;
    saved.LoadFromFile(SaveGameFileName(0));
    EXPECT_EQ(saved.GetPlayerName(), "Anna");
    // No player, no game run.
    EXPECT_EQ(General("EXITCODE"), "255");
    EXPECT_EQ(General("CURRENTPLAYER"), "0");
}

TEST_F(DataTest, SettingsThatNeverLoadedStillHandOverAQuit)
{
    // Codes left by an earlier game run; if they stayed, a quit would look like another run.
    m_Folder.WriteFile("settings/menu.ini", "[GENERAL]\r\nEXITCODE=40\r\nPREVSTATE=1\r\nMOVIE=a.avi\r\n");
    // Built here and not through CreateData, which insists on a BitmapManager.
    m_Data = new TData(nullptr, nullptr);
    m_Data->AfterConstruction();
    EXPECT_EQ(m_Data->MenuIni(), nullptr);
    DestroyData();
    EXPECT_EQ(General("EXITCODE"), "255");
    EXPECT_EQ(General("PREVSTATE"), "0");
    // Only the keys of the hand-over are replaced; the rest of the section survives.
    EXPECT_EQ(General("MOVIE"), "a.avi");
}
} // namespace

namespace
{
TEST_F(DataTest, ReadOnlySettingsAreMadeWritableAtTheStartAReadOnlySaveGameIsReportedAndLeft)
{
    // EXITCODE starts at 7, so a 7 afterwards means that the settings were not written. With a
    // read-only save game the name stays "Anna" as well; with read-only settings both files are
    // written, because creation has lifted the attribute.
    const struct
    {
        const char* File;
        const char* ExitCode; // "7": the failed save ended the hand-over before the settings
        const char* SavedName;
        bool StaysReadOnly;
    } cases[] = {
        {"SaveGame0.KDR", "7", "Anna", true},
        {"settings/menu.ini", "255", "Bert", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.File);
        WriteSaveGame(0, "Anna");
        m_Folder.WriteFile("settings/menu.ini",
                           "[GENERAL]\r\nCURRENTPLAYER=0\r\nEXITCODE=7\r\n[FORMAT]\r\nTIME=hh:mm\r\n"
                           "[HIGHSCORES]\r\n0=100\r\nname0=a\r\n");
        m_Folder.WriteFile("Settings/Game.ini", "[Run]\r\n");
        // Read-only in both rounds, so clearing it during creation is tested apart from the file
        // of the case.
        ASSERT_TRUE(SetFileAttributesA("Settings\\Game.ini", FILE_ATTRIBUTE_READONLY));
        vcl::SetCommandLine({"kdgmenu", "/DEFAULT"});
        ASSERT_TRUE(SetFileAttributesA(c.File, FILE_ATTRIBUTE_READONLY));
        ASSERT_NO_FATAL_FAILURE(CreateData());
        EXPECT_EQ(GetFileAttributesA("Settings\\Game.ini") & FILE_ATTRIBUTE_READONLY, 0u);
        m_Data->SaveGame()->SetPlayerName("Bert");
        m_Data->Exit();
        DestroyData();
        EXPECT_EQ(General("EXITCODE"), c.ExitCode);
        TSaveGame saved;
        saved.LoadFromFile(SaveGameFileName(0));
        EXPECT_EQ(saved.GetPlayerName(), c.SavedName);
        EXPECT_EQ((GetFileAttributesA(c.File) & FILE_ATTRIBUTE_READONLY) != 0, c.StaysReadOnly);
        // After the attribute has been checked it is taken off again, or the next round could not
        // rewrite the file.
        ASSERT_TRUE(SetFileAttributesA(c.File, FILE_ATTRIBUTE_NORMAL));
        // Each round starts without the trace file of the one before.
        std::filesystem::remove(m_Folder.HostPath("MenuTrac.log"));
        vcl::ResetForms();
    }
}
} // namespace
