// The menu's settings: menu.ini state and high scores, the key names, the static
// defaults, the text tables and the help context numbers.

#include "MenuTest.h"

#include "MenuIni.h"
#include "MenuUtils.h"
#include "Static.h"

#include <algorithm>

namespace
{
using MenuSettingsTest = MenuTest;

// Scores are written in the order given, entry n as the keys "n" and "name" + n, so a test can
// hand over an unsorted table. a_General lands at the end of [GENERAL], before [FORMAT]; its lines
// must bring their own line ends, as "SIMFIRSTTIME=1\r\n" does.
std::string MenuIniText(const std::vector<std::pair<int, std::string>>& a_Scores,
                        const std::string& a_General = "")
{
    std::string text = "[GENERAL]\r\nCURRENTPLAYER=3\r\nPREVSTATE=2\r\nGLOAM=1\r\nINTROAVI=intro.avi\r\n" +
                       a_General + "[FORMAT]\r\nTIME=hh:mm\r\n[HIGHSCORES]\r\n";
    for (size_t n = 0; n < a_Scores.size(); ++n)
    {
        text += std::to_string(n) + "=" + std::to_string(a_Scores[n].first) + "\r\n";
        text += "name" + std::to_string(n) + "=" + a_Scores[n].second + "\r\n";
    }
    return text;
}

TEST_F(MenuSettingsTest, LoadReadsTheGeneralStateAndSortsTheScores)
{
    // The best score stands second in the file, so the position in the file cannot pass for the
    // rank.
    m_Folder.WriteFile("settings/menu.ini", MenuIniText({{300, "c"}, {500, "a"}, {400, "b"}}));
    TMenuIni ini;
    ini.LoadFromFile("settings\\menu.ini");
    EXPECT_EQ(ini.FCurrentPlayer, 3);
    // PREVSTATE=2 in the file comes back as PREVIOUS_ADVENTURE; this holds only because "/DEFAULT"
    // on the fixture's command line does not make it a first start.
    EXPECT_EQ(ini.FPrevious, PREVIOUS_ADVENTURE);
    EXPECT_FALSE(ini.FFirstTime);
    EXPECT_TRUE(ini.FGloam);
    EXPECT_EQ(ini.FIntroAvi, "intro.avi");
    EXPECT_EQ(ini.FTimeFormat, "hh:mm");
    // The fourth pair is what an entry without a stored score gives: 0 and an empty name.
    const std::pair<int, std::string> expected[] = {{500, "a"}, {400, "b"}, {300, "c"}, {0, ""}};
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_EQ(ini.GetHighScore(n).Score, expected[n].first) << n;
        EXPECT_EQ(ini.GetHighScore(n).Name, expected[n].second) << n;
    }
    EXPECT_EQ(ini.GetHighScore(10).Score, 0);
    // The last stored entry (10, score 0) went in right below the three.
    EXPECT_EQ(ini.LastHighScorePos(), 3);
}

TEST_F(MenuSettingsTest, FirstStartNeverResumes)
{
    struct Case
    {
        std::vector<std::string> CommandLine;
        std::string General;
        bool FirstTime;
    };
    // The first start has two triggers: the word on the command line, here in lower case, and
    // SIMFIRSTTIME=1 in [GENERAL], which counts even beside "/DEFAULT".
    const Case cases[] = {
        {{"kdgmenu", "/DEFAULT"}, "", false},
        {{"kdgmenu", "/firsttime"}, "", true},
        {{"kdgmenu", "/DEFAULT"}, "SIMFIRSTTIME=1\r\n", true},
    };
    for (const Case& c : cases)
    {
        m_Folder.WriteFile("settings/menu.ini", MenuIniText({{100, "a"}}, c.General));
        // Set before the ini object is made and loaded, since FFirstTime depends on it.
        vcl::SetCommandLine(c.CommandLine);
        TMenuIni ini;
        ini.LoadFromFile("settings\\menu.ini");
        EXPECT_EQ(ini.FFirstTime, c.FirstTime) << c.CommandLine[1] << c.General;
        // The file holds PREVSTATE=2 in each case, so PREVIOUS_NONE shows that a first start drops
        // the stored state instead of resuming the adventure.
        EXPECT_EQ(ini.FPrevious, c.FirstTime ? PREVIOUS_NONE : PREVIOUS_ADVENTURE);
    }
}

TEST_F(MenuSettingsTest, InsertedScoresTakeTheirPlace)
{
    struct Case
    {
        int Score;
        int Position;
        std::vector<std::string> Names; // entries 0 to 4 afterwards
    };
    // The table starts as a 500, b 400, c 300. 350 falls between b and c, so it takes position 2
    // and c moves to 3. A score of 0 ties with the empty entries and goes above them, to position
    // 3.
    const Case cases[] = {
        {350, 2, {"a", "b", "new", "c", ""}},
        {300, 2, {"a", "b", "new", "c", ""}}, // above the older equal score
        {900, 0, {"new", "a", "b", "c", ""}},
        {0, 3, {"a", "b", "c", "new", ""}},
    };
    for (const Case& c : cases)
    {
        // Written and loaded anew for each case, so that no inserted score carries over into the
        // next one.
        m_Folder.WriteFile("settings/menu.ini", MenuIniText({{500, "a"}, {400, "b"}, {300, "c"}}));
        TMenuIni ini;
        ini.LoadFromFile("settings\\menu.ini");
        int position = 0;
        EXPECT_TRUE(ini.InsertHighScore({c.Score, "new"}, position)) << c.Score;
        EXPECT_EQ(position, c.Position) << c.Score;
        // The insertion also moves the remembered last position, which the load had set from the
        // file.
        EXPECT_EQ(ini.LastHighScorePos(), c.Position) << c.Score;
        std::vector<std::string> names;
        for (int n = 0; n < 5; ++n)
            names.push_back(ini.GetHighScore(n).Name);
        EXPECT_EQ(names, c.Names) << c.Score;
    }
}

TEST_F(MenuSettingsTest, FullTableKeepsTheTenBestAndEntryTen)
{
    // Ten scores from 1000 down to 100 under the names p0 to p9 fill the table; the eleventh, 50,
    // is stored as entry 10.
    std::vector<std::pair<int, std::string>> scores;
    for (int n = 0; n < 10; ++n)
        scores.emplace_back(1000 - n * 100, "p" + std::to_string(n));
    scores.emplace_back(50, "eleven");
    m_Folder.WriteFile("settings/menu.ini", MenuIniText(scores));
    TMenuIni ini;
    ini.LoadFromFile("settings\\menu.ini");
    EXPECT_EQ(ini.GetHighScore(9).Score, 100);
    EXPECT_EQ(ini.GetHighScore(10).Name, "eleven");

    int position = 0;
    // 150 lies between p8's 200 and p9's 100, so it takes position 9 and p9 drops out. Entry 10
    // stays "eleven": the score pushed out does not move into it.
    EXPECT_TRUE(ini.InsertHighScore({150, "new"}, position));
    EXPECT_EQ(position, 9);
    EXPECT_EQ(ini.GetHighScore(8).Score, 200);
    EXPECT_EQ(ini.GetHighScore(10).Name, "eleven");

    // Below the tenth: not inserted, and the table is the file's again.
    EXPECT_FALSE(ini.InsertHighScore({10, "low"}, position));
    // The variable still held 9 from the insertion before, so a refused score does write it, as
    // -1.
    EXPECT_EQ(position, -1);
    EXPECT_EQ(ini.LastHighScorePos(), -1);
    // The refusal takes back the earlier insertion too: the 150 at position 9 is gone and p9 is
    // there again.
    EXPECT_EQ(ini.GetHighScore(9).Score, 100);
    EXPECT_EQ(ini.GetHighScore(9).Name, "p9");
}

TEST_F(MenuSettingsTest, SaveWritesStateExitCodeAndScores)
{
    struct Case
    {
        uint8_t GameMode;
        const char* ExitCode;
        int PrevState;
    };
    // Any mode but 0 hands a run to the game and is the state the next start finds.
    for (const Case& c : {Case{0, "EXITCODE=255", 0}, Case{1, "EXITCODE=40", 1}, Case{2, "EXITCODE=40", 2},
                          Case{3, "EXITCODE=40", 3}, Case{200, "EXITCODE=40", 200}})
    {
        // Each mode starts from a file with PREVSTATE=2, so the 0 expected for mode 0 can only
        // come from the save. Mode 200 shows that the number is written as it is, not limited to
        // the modes 0 to 3.
        m_Folder.WriteFile("settings/menu.ini", MenuIniText({{500, "a"}}));
        TMenuIni ini;
        ini.LoadFromFile("settings\\menu.ini");
        ini.FGloam = false;
        ini.SetGameMode(c.GameMode);
        ini.SaveToFile("settings\\menu.ini");
        const std::string text = *m_Folder.ReadFile("settings/menu.ini");
        EXPECT_NE(text.find(c.ExitCode), std::string::npos) << text;
        EXPECT_NE(text.find("PREVSTATE=" + std::to_string(c.PrevState)), std::string::npos) << text;
        EXPECT_NE(text.find("GLOAM=0"), std::string::npos) << text;
    }
    TMenuIni ini;
    ini.LoadFromFile("settings\\menu.ini");
    int position = 0;
    // 700 beats the stored 500, so "top" becomes entry 0 and the old best moves to entry 1.
    ini.InsertHighScore({700, "top"}, position);
    vcl::TIniFile file("settings\\menu.ini");
    // The scores go into the ini object the caller passes, and the checks read them from that same
    // object.
    ini.SaveHighScores(file);
    EXPECT_EQ(file.ReadString("HIGHSCORES", "name0", ""), "top");
    EXPECT_EQ(file.ReadInteger("HIGHSCORES", "1", 0), 500);
    EXPECT_EQ(file.ReadInteger("GENERAL", "GLOAM", 0), 1);
}

TEST_F(MenuSettingsTest, KeyListReadsNamesAndScanCodes)
{
    // Three ways to write a key: complete, empty and with a field too many. The empty Key2 is
    // skipped, which leaves two of the three, and the "x" after Key3's code is ignored.
    m_Folder.WriteFile("settings/menu.ini",
                       "[InputKeys]\r\nNrKeys=3\r\nKey1=Up,38\r\nKey2=\r\nKey3=Space,32,x\r\n");
    // The constructor itself reads settings/menu.ini, so the file has to be written before the
    // list is made.
    const TScanCodeList keys;
    ASSERT_EQ(keys.Count(), 2);
    EXPECT_EQ(keys.GetKeyName(38), "Up");
    EXPECT_EQ(keys.GetKeyName(32), "Space");
    EXPECT_EQ(keys.GetKeyName(99), "");
    // Names are found whatever their letter case; an unknown name gives 0, as an unknown code
    // gives an empty name.
    EXPECT_EQ(keys.GetScanCode("sPACE"), 32);
    EXPECT_EQ(keys.GetScanCode("Enter"), 0);
}

TEST_F(MenuSettingsTest, AKeyCountOutOfRangeIsTracedAndBounded)
{
    // The count is cut to 256, which keeps the loop over the keys short. Key256 is the last one
    // read and Key257 is left out; the numbers without a text in between are skipped, so two keys
    // remain.
    m_Folder.WriteFile("settings/menu.ini",
                       "[InputKeys]\r\nNrKeys=2147483647\r\nKey1=Up,38\r\nKey256=End,35\r\n"
                       "Key257=Home,36\r\n");
    const TScanCodeList keys;
    EXPECT_EQ(keys.Count(), 2);
    EXPECT_EQ(keys.GetKeyName(35), "End");
    EXPECT_EQ(keys.GetKeyName(36), "");
    const std::vector<std::string> lines = TraceLines();
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(),
                    [](const std::string& a_Line)
                    { return a_Line.find("NrKeys 2147483647 out of range (0..256)") != std::string::npos; }));
    // A negative count works as 0: Key1 is there but is not read.
    m_Folder.WriteFile("settings/menu.ini", "[InputKeys]\r\nNrKeys=-5\r\nKey1=Up,38\r\n");
    EXPECT_EQ(TScanCodeList().Count(), 0);
}

TEST_F(MenuSettingsTest, DamagedKeyTextsRaise)
{
    // Unlike an empty text, which is skipped, a text without a code raises a list error, and a
    // code that is no number, "x38", a conversion error.
    m_Folder.WriteFile("settings/menu.ini", "[InputKeys]\r\nNrKeys=1\r\nKey1=Up\r\n");
    EXPECT_THROW(TScanCodeList(), vcl::EListError);
    m_Folder.WriteFile("settings/menu.ini", "[InputKeys]\r\nNrKeys=1\r\nKey1=Up,x38\r\n");
    EXPECT_THROW(TScanCodeList(), vcl::EConvertError);
}

TEST_F(MenuSettingsTest, StaticDefaultsFillNewPlayersSettings)
{
    // Only some of the settings are given, and in mixed letter case. The keys left out show the
    // built-in defaults: sound volume 100, music on, no waiting for the vertical blank, resolution
    // 1 and key code 1 for down.
    m_Folder.WriteFile("Settings/static.ini",
                       "[DEFAULTSETTINGS]\r\nDIFFICULTY=2\r\nMUSICVOLUME=55\r\nFXON=0\r\n"
                       "Gamma=2\r\nUP=38\r\nControlType=2\r\n");
    TStatic statics;
    statics.LoadFromIniFile("Settings\\static.ini");
    const TSettings& settings = statics.Settings();
    EXPECT_EQ(settings.FDifficulty, 2);
    EXPECT_EQ(settings.FMusicVolume, 55);
    EXPECT_EQ(settings.FSoundVolume, 100);
    EXPECT_FALSE(settings.FFxOn);
    EXPECT_TRUE(settings.FMusicOn);
    EXPECT_FALSE(settings.FWaitVbl);
    EXPECT_DOUBLE_EQ(settings.FGamma, 2.0);
    EXPECT_EQ(settings.FResolution, 1);
    EXPECT_EQ(settings.FControls.FUp, 38);
    EXPECT_EQ(settings.FControls.FDown, 1);
    EXPECT_EQ(settings.FControls.FControlType, 2);
}

TEST_F(MenuSettingsTest, StaticWithoutItsSectionIsTracedAndRaised)
{
    // The file exists and can be read; only the section the loader needs is absent.
    m_Folder.WriteFile("Settings/static.ini", "[OTHER]\r\nA=1\r\n");
    TStatic statics;
    EXPECT_THROW(statics.LoadFromIniFile("Settings\\static.ini"), vcl::Exception);
    // The error is traced before it leaves the loader, as the last line. The line's first eight
    // characters are left out of the comparison.
    EXPECT_EQ(TraceLines().back().substr(8), " M  0 problem reading static.ini");
}

TEST_F(MenuSettingsTest, MenuTextsComeFromTheirSections)
{
    // Each of the three tables has its own section, and the numbers in a section may have gaps: 2
    // and 81 have no entry and give an empty text.
    m_Folder.WriteFile("settings/menu.ini",
                       "[MenuStrings]\r\n1=Nieuw spel\r\n80=laatste\r\n[OrdinalWords]\r\n7=zevende\r\n"
                       "[OrdinalNumbers]\r\n1=1e\r\n");
    LoadMenuStrings();
    EXPECT_EQ(MenuString(1), "Nieuw spel");
    EXPECT_EQ(MenuString(80), "laatste");
    EXPECT_EQ(MenuString(2), "");
    EXPECT_EQ(MenuString(81), "");
    EXPECT_EQ(OrdinalWord(7), "zevende");
    EXPECT_EQ(OrdinalNumber(1), "1e");
    // The texts are process-wide and stay loaded until this call; the fixture makes it around each
    // test as well, so no test sees another's texts.
    ClearMenuStrings();
    EXPECT_EQ(MenuString(1), "");
}

TEST_F(MenuSettingsTest, ContextIdIsCreatedWhenMissing)
{
    m_Folder.WriteFile("Settings/agent.ini", "[Options]\r\nContextId=12\r\n");
    EXPECT_EQ(GetContextId("Options"), 12);
    // Asking for a section that is not there gives 0 and also changes the file: the section is
    // added with that 0, as the next check shows.
    EXPECT_EQ(GetContextId("HighScores"), 0);
    EXPECT_NE(m_Folder.ReadFile("Settings/agent.ini")->find("[HighScores]\r\nContextId=0"),
              std::string::npos);
}
} // namespace
