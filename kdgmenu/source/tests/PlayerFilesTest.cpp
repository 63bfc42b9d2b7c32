// The hand-over files: the player file made from "PlayerDef.ini", the run
// description the game program reads, and the adventure's results read back.

#include "MenuTest.h"

#include "SaveGame.h"
#include "Static.h"

#include "vcl/IniFiles.h"

#include <algorithm>
#include <memory>

namespace
{
// Gives each test the installed files and a keyboard player named Joost. Three of the player's
// keys or their order differ from static.ini, so a written key tells which of the two it came
// from.
class PlayerFilesTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // These six codes are the only ones with a name; 98 and 99, used below, have none.
        m_Folder.WriteFile("settings/menu.ini",
                           "[InputKeys]\r\nNrKeys=6\r\nKey1=Up,38\r\nKey2=Down,40\r\n"
                           "Key3=Left,37\r\nKey4=Right,39\r\nKey5=Ctrl,17\r\nKey6=Space,32\r\n");
        // The mouse section shows whether the template was copied, and Life=9 whether the game's
        // own value then replaced the template's.
        m_Folder.WriteFile("Settings/PlayerDef.ini", "[Mouse]\r\nSensitivity=5\r\n[PLAYER]\r\nLife=9\r\n");
        m_Folder.WriteFile("Settings/GAME.INI", "[General]\r\nNrLevels=1\r\n[Run]\r\nIsLowEndPC=1\r\n");
        m_Folder.WriteFile("Settings/static.ini",
                           "[DEFAULTSETTINGS]\r\nUP=38\r\nDown=40\r\nLeft=37\r\nRight=39\r\n"
                           "Extra1=17\r\nExtra2=17\r\nExtra3=32\r\n");
        m_Game.FSettings.FControls.FControlType = CONTROL_KEYBOARD;
        m_Game.FSettings.FControls.FUp = 38;
        m_Game.FSettings.FControls.FDown = 40;
        m_Game.FSettings.FControls.FLeft = 37;
        m_Game.FSettings.FControls.FRight = 39;
        // Fire and jump differ from static.ini on purpose: 32 instead of 17 and 38 instead of 32.
        m_Game.FSettings.FControls.FExtra1 = 32;
        m_Game.FSettings.FControls.FExtra2 = 17;
        m_Game.FSettings.FControls.FExtra3 = 38;
        m_Game.SetPlayerName("Joost");
    }

    // The default "<missing>" tells a key that is not there from one with an empty value.
    std::string Value(const std::string& a_File, const std::string& a_Section, const std::string& a_Key)
    {
        return vcl::TIniFile(a_File).ReadString(a_Section, a_Key, "<missing>");
    }

    // Must stay declared before m_Game: members are initialised in this order, and the reference
    // binds to the object made here.
    std::unique_ptr<TSaveGame> m_Owner = std::make_unique<TSaveGame>();
    TSaveGame& m_Game = *m_Owner;
};

TEST_F(PlayerFilesTest, NewAdventureWritesPlayerFileAndRun)
{
    const TScanCodeList keys;
    m_Game.FSlot = 0;
    // Leftovers of an earlier adventure. FNewGame is left as constructed, so they must not reach
    // the player file: Life is expected as 3 and TotalScore as 0.
    m_Game.FAdventure.FLife = 1;
    m_Game.FAdventure.FTotalScore = 999;
    m_Game.FSettings.FResolution = 0;
    m_Game.FSettings.FMusicVolume = 45;
    m_Game.WriteToInis(GAME_MODE_ADVENTURE, keys);

    // Slot 0 belongs to Player1.ini, as the number in the file name and in PlayerNumber is the
    // slot plus one. The run goes into the installed file, which was written as "GAME.INI"; letter
    // case does not matter.
    const std::string player = "Settings\\Player1.ini";
    const std::string game = "Settings\\game.ini";
    struct Case
    {
        std::string File;
        const char* Section;
        const char* Key;
        const char* Value;
    };
    // Key codes are written as names: FExtra1 is 32, so Fire becomes "Space"; FExtra2 is 17, so
    // Walk becomes "Ctrl". The sideways moves join the walk key and the turn key with a plus,
    // "Ctrl+Left". IsLowEndPC goes from the file's 1 to 0, while NrLevels is kept.
    const Case cases[] = {
        {player, "General", "PlayerName", "Joost"},
        {player, "General", "GameType", "0"},
        {player, "General", "ControlType", "0"},
        {player, "General", "DifficultyLevel", "1"},
        {player, "Display", "Gamma", "1"},
        {player, "Display", "SoftwareOnly", "1"},
        {player, "Display", "Effects", "3"},
        {player, "Display", "Mode", "0"},
        {player, "Sound", "Allowed", "1"},
        {player, "Sound", "MusicVolume", "45"},
        {player, "KeyBinds", "MoveForward", "Up"},
        {player, "KeyBinds", "MoveBack", "Down"},
        {player, "KeyBinds", "TurnLeft", "Left"},
        {player, "KeyBinds", "TurnRight", "Right"},
        {player, "KeyBinds", "Fire", "Space"},
        {player, "KeyBinds", "Walk", "Ctrl"},
        {player, "KeyBinds", "Jump", "Up"},
        {player, "KeyBinds", "MoveLeft", "Ctrl+Left"},
        {player, "KeyBinds", "MoveRight", "Ctrl+Right"},
        // A new adventure starts from the defaults.
        {player, "PLAYER", "Life", "3"},
        {player, "PLAYER", "Health", "10"},
        {player, "PLAYER", "MaxHealth", "10"},
        {player, "PLAYER", "TotalScore", "0"},
        {player, "PLAYER", "Score", "0"},
        // The template's other sections stay.
        {player, "Mouse", "Sensitivity", "5"},
        {game, "Run", "PlayerNumber", "1"},
        {game, "Run", "StartLevelNumber", "1"},
        {game, "Run", "StartSubLevelNumber", "1"},
        {game, "Run", "StartSubSubLevelNumber", "1"},
        {game, "Run", "Replay", "0"},
        {game, "Run", "IsLowEndPC", "0"},
        {game, "General", "NrLevels", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(c.File, c.Section, c.Key), c.Value) << c.Section << "/" << c.Key;
}

TEST_F(PlayerFilesTest, ContinuedGamesAndQuickPlayChooseTheirStart)
{
    const TScanCodeList keys;
    struct Case
    {
        int32_t Slot;
        uint8_t GameMode;
        const char* PlayerFile;
        const char* PlayerNumber;
        const char* StartSubLevel;
        const char* GameType;
    };
    // The levels count from 0 and the start sub level from 1. Slot 7 continues the adventure at
    // level 2, so player 8 starts at 3; slot 2 plays level 4 of the quick play, so player 3 starts
    // at 5.
    const Case cases[] = {
        {7, GAME_MODE_ADVENTURE, "Settings\\Player8.ini", "8", "3", "0"},
        {2, GAME_MODE_QUICK_PLAY, "Settings\\Player3.ini", "3", "5", "1"},
    };
    for (const Case& c : cases)
    {
        m_Game.FSlot = c.Slot;
        // Without this the adventure would count as new and start at sub level 1.
        m_Game.FNewGame = false;
        m_Game.FAdventure.FLevel = 2;
        m_Game.FQuickPlay.FLevel = 4;
        m_Game.WriteToInis(c.GameMode, keys);
        EXPECT_EQ(Value("Settings\\game.ini", "Run", "PlayerNumber"), c.PlayerNumber);
        EXPECT_EQ(Value("Settings\\game.ini", "Run", "StartSubLevelNumber"), c.StartSubLevel);
        EXPECT_EQ(Value(c.PlayerFile, "General", "GameType"), c.GameType);
        // The quick play's level is written in both modes and without the added one: 4 here, where
        // the quick play's start is 5.
        EXPECT_EQ(Value(c.PlayerFile, "General", "QuickPlayLevel"), "4");
    }
}

TEST_F(PlayerFilesTest, JoystickPlayersGetTheDefaultKeys)
{
    // The joystick player's own keys are passed over for those of static.ini. Fire is therefore
    // "Ctrl" from Extra1=17 and not the empty name of 99, and Jump is "Space" from Extra3=32 and
    // not "Up" from the player's 38.
    m_Game.FSettings.FControls.FControlType = CONTROL_JOYSTICK;
    m_Game.FSettings.FControls.FExtra1 = 99; // no name
    m_Game.WriteToInis(GAME_MODE_ADVENTURE, TScanCodeList());
    EXPECT_EQ(Value("Settings\\Player1.ini", "General", "ControlType"), "1");
    EXPECT_EQ(Value("Settings\\Player1.ini", "KeyBinds", "Fire"), "Ctrl");
    EXPECT_EQ(Value("Settings\\Player1.ini", "KeyBinds", "Jump"), "Space");
}

TEST_F(PlayerFilesTest, UnnamedKeysWriteEmptyValues)
{
    // Neither code is in the key list. The turn key is still written, with an empty value, and the
    // sideways move joins two empty names into a lone "+".
    m_Game.FSettings.FControls.FLeft = 99;
    m_Game.FSettings.FControls.FExtra2 = 98;
    m_Game.WriteToInis(GAME_MODE_ADVENTURE, TScanCodeList());
    EXPECT_EQ(Value("Settings\\Player1.ini", "KeyBinds", "TurnLeft"), "");
    EXPECT_EQ(Value("Settings\\Player1.ini", "KeyBinds", "MoveLeft"), "+");
}

TEST_F(PlayerFilesTest, ExistingPlayerFileIsUpdatedNotReplaced)
{
    // With a player file in place the template is not copied: the file keeps its Keyboard section
    // and gets no Mouse section. The game's own keys are still written, so Life goes from 7 to the
    // new adventure's 3.
    m_Folder.WriteFile("Settings/Player1.ini", "[Keyboard]\r\nAlwaysRun=1\r\n[PLAYER]\r\nLife=7\r\n");
    m_Game.WriteToInis(GAME_MODE_ADVENTURE, TScanCodeList());
    EXPECT_EQ(Value("Settings\\Player1.ini", "Keyboard", "AlwaysRun"), "1");
    EXPECT_EQ(Value("Settings\\Player1.ini", "Mouse", "Sensitivity"), "<missing>");
    EXPECT_EQ(Value("Settings\\Player1.ini", "PLAYER", "Life"), "3");
}

TEST_F(PlayerFilesTest, MissingInstalledFilesAreAssertions)
{
    const TScanCodeList keys;
    struct Case
    {
        const char* Remove;
        const char* Message;
    };
    // The files are not put back between the cases. In the second one both are gone, and the
    // message names PlayerDef.ini, so the player file is dealt with before game.ini.
    const Case cases[] = {
        {"Settings/GAME.INI", ".\\Settings\\game.ini"},
        {"Settings/PlayerDef.ini", ".\\Settings\\PlayerDef.ini"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(m_Folder.HostPath(c.Remove));
        // An existing player file would be updated without the template, and the absence of
        // PlayerDef.ini would go unnoticed.
        std::filesystem::remove(m_Folder.HostPath("Settings/Player1.ini"));
        try
        {
            m_Game.WriteToInis(GAME_MODE_ADVENTURE, keys);
            // Reached only when nothing was raised.
            FAIL() << c.Remove;
        }
        catch (const vcl::EAssertionFailed& e)
        {
            const std::string expected =
                std::string("Unable to find ") + c.Message + ". Installation incomplete!";
            // Searching backwards from position 0 can match only at the start, so this checks the
            // beginning of the message and leaves the rest of its text open.
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        }
    }
}

TEST_F(PlayerFilesTest, AdventureResultsAreReadBack)
{
    struct Case
    {
        const char* What;
        std::string PlayerFile;
        int32_t Level;
        int32_t Score;
        bool Completed;
    };
    // Appended to the player file of each case, so that the cases differ only in the game type and
    // the sub level sections.
    const std::string results = "[PLAYER]\r\nLife=2\r\nMaxHealth=12\r\nTotalScore=4500\r\nMirrorPart=3\r\n"
                                "[Display]\r\nSoftwareOnly=1\r\n";
    // Sub level 3 is level 2, counted from 0. A completed fifth sub level ends the adventure: the
    // level goes back to 0 whatever CurrentSubLevel says. Without a current sub level the level is
    // 0 as well. A quick play run leaves level and score as they were, 1 and 7.
    const Case cases[] = {
        {"third sub level",
         "[General]\r\nGameType=0\r\n[Level1]\r\nCurrentSubLevel=SubLevel1_3\r\n" + results, 2, 4500, false},
        {"completed", "[Level1]\r\nCurrentSubLevel=SubLevel1_4\r\n[SubLevel1_5]\r\nCompleted=1\r\n" + results,
         0, 4500, true},
        {"no sub level", results, 0, 4500, false},
        {"quick play leaves the adventure", "[General]\r\nGameType=1\r\n" + results, 1, 7, false},
    };
    for (const Case& c : cases)
    {
        // Slot 1 reads Player2.ini. The adventure is set back for each case, to a level and a
        // score that none of the results contains, so a value left alone can be told from one
        // read.
        m_Game.FSlot = 1;
        m_Game.FAdventure.FLevel = 1;
        m_Game.FAdventure.FTotalScore = 7;
        m_Game.FAdventure.FCompleted = false;
        m_Folder.WriteFile("Settings/Player2.ini", c.PlayerFile);
        m_Game.LoadFromInis();
        EXPECT_EQ(m_Game.FAdventure.FLevel, c.Level) << c.What;
        EXPECT_EQ(m_Game.FAdventure.FTotalScore, c.Score) << c.What;
        EXPECT_EQ(m_Game.FAdventure.FCompleted, c.Completed) << c.What;
        // The display settings are read in quick play too; gamma is not in the file and comes out
        // as 1.
        EXPECT_EQ(m_Game.FSettings.FSoftwareOnly, 1) << c.What;
        EXPECT_DOUBLE_EQ(m_Game.FSettings.FGamma, 1.0) << c.What;
    }
    // Read by the cases before the last; the quick play case has not touched it.
    EXPECT_EQ(m_Game.FAdventure.FMirrorPart, 3);
}

TEST_F(PlayerFilesTest, NextAdventureRunContinuesWhereTheGameLeftOff)
{
    m_Game.FNewGame = false;
    // Sub level 3 is read as level 2 and written again as 2 + 1, so the next run starts in the sub
    // level where the game stopped.
    m_Folder.WriteFile("Settings/Player1.ini", "[Level1]\r\nCurrentSubLevel=SubLevel1_3\r\n");
    m_Game.LoadFromInis();
    m_Game.WriteToInis(GAME_MODE_ADVENTURE, TScanCodeList());
    EXPECT_EQ(Value("Settings\\game.ini", "Run", "StartSubLevelNumber"), "3");
}

TEST_F(PlayerFilesTest, DamagedSubLevelTextsKeepTheLevelAndAreTraced)
{
    // No underscore, no number, one below and one above the valid 1 to 5, and a sign without
    // digits.
    for (const char* text : {"SubLevel1", "SubLevel1_x", "SubLevel1_0", "SubLevel1_6", "SubLevel1_-"})
    {
        m_Folder.WriteFile("Settings/Player1.ini",
                           std::string("[Level1]\r\nCurrentSubLevel=") + text + "\r\n");
        // Set again for each text, so that a level changed by one text cannot hide behind the
        // next.
        m_Game.FAdventure.FLevel = 3;
        m_Game.LoadFromInis();
        EXPECT_EQ(m_Game.FAdventure.FLevel, 3) << text;
        const std::string traced = std::string("CurrentSubLevel without a sub level: ") + text;
        const std::vector<std::string> lines = TraceLines();
        // The trace grows through the loop, so the line is looked for by the text it ends with;
        // each damaged text must leave exactly one.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& a_Line) { return a_Line.ends_with(traced); }),
                  1)
            << text;
    }
    m_Folder.WriteFile("Settings/Player1.ini", "[Level1]\r\nCurrentSubLevel=SubLevel1_5\r\n");
    m_Game.LoadFromInis();
    // The highest valid sub level, 5, gives level 4, so the 6 above was refused by its range and
    // not by its form.
    EXPECT_EQ(m_Game.FAdventure.FLevel, 4);
    // Without a player file nothing changes.
    std::filesystem::remove(m_Folder.HostPath("Settings/Player1.ini"));
    m_Game.FAdventure.FLevel = 2;
    m_Game.LoadFromInis();
    EXPECT_EQ(m_Game.FAdventure.FLevel, 2);
}

TEST_F(PlayerFilesTest, TheGamesFloatingPointResultsAndAnyLetterCaseAreRead)
{
    // Section and key names differ in letter case from those the menu writes, and whole numbers
    // come with decimals: "12.000000" is read as 12.
    m_Folder.WriteFile(
        "Settings/Player1.ini",
        "[general]\r\ngametype=0\r\n[Player]\r\nMaxHealth=12.000000\r\nlife=2.000000\r\n"
        "TotalScore=1234.000000\r\nSkill=nan\r\nMirrorPart=1e300\r\n[sublevel1_5]\r\ncompleted=1\r\n");
    // Values other than 0, so that the 0 expected below shows the default being set, not the old
    // value being kept.
    m_Game.FAdventure.FSkill = 5;
    m_Game.FAdventure.FMirrorPart = 6;
    m_Game.LoadFromInis();
    EXPECT_EQ(m_Game.FAdventure.FMaxHealth, 12);
    EXPECT_EQ(m_Game.FAdventure.FLife, 2);
    EXPECT_EQ(m_Game.FAdventure.FTotalScore, 1234);
    EXPECT_EQ(m_Game.FAdventure.FSkill, 0) << "not a number: the default";
    EXPECT_EQ(m_Game.FAdventure.FMirrorPart, 0) << "out of range: the default";
    EXPECT_TRUE(m_Game.FAdventure.FCompleted);
}

TEST_F(PlayerFilesTest, TheRunsDifficultyIsTheQuickPlaysInQuickPlay)
{
    m_Game.FNewGame = false;
    // The two difficulties differ, so the value written shows whose was taken.
    m_Game.FAdventure.FDifficulty = 2;
    m_Game.FQuickPlay.FDifficulty = 0;
    m_Game.WriteToInis(GAME_MODE_QUICK_PLAY, TScanCodeList());
    EXPECT_EQ(Value("Settings\\Player1.ini", "General", "DifficultyLevel"), "0");
    EXPECT_EQ(Value("Settings\\Player1.ini", "General", "QuickPlayDifficultyLevel"), "0");
    // The second write goes into the same file: DifficultyLevel changes from 0 to the adventure's
    // 2, while QuickPlayDifficultyLevel keeps the quick play's 0 in either mode.
    m_Game.WriteToInis(GAME_MODE_ADVENTURE, TScanCodeList());
    EXPECT_EQ(Value("Settings\\Player1.ini", "General", "DifficultyLevel"), "2");
    EXPECT_EQ(Value("Settings\\Player1.ini", "General", "QuickPlayDifficultyLevel"), "0");
}
} // namespace
