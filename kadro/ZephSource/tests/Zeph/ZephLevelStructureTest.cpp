// The level structure of the game settings file: levels, sub levels and their variants,
// the start sub level, defaults written back, wrong values reported, and the ad-hoc
// level of a world file named for the run.
#include "ZephLevelStructure.h"
#include "ZephLevelTest.h"
#include "ZephTestApplication.h"

#include "WexAssert.h"
#include "WexIniFileSystem.h"

#include "HandOverFiles.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test writes a settings file, lets a CZephLevelStructure fill a CZephTestGame from it, and
// then looks at three results: the levels in the game, the text of the error log and the keys that
// reached the disk.
class ZephLevelStructureTest : public ZephLevelTest
{
protected:
    // The next read parses the files again, as a new run would.
    void WriteGameIni(const std::string& a_Text) const
    {
        m_Game.WriteFile("Settings/GAME.INI", a_Text);
        CWexIniFileSystem::DeleteInstance();
    }
    // A missing log file reads like an empty one, so IsEmpty() holds when nothing was reported.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    // In the game's order of names.
    static std::vector<std::string> LevelNames(const CZephGame& a_Game)
    {
        std::vector<std::string> names;
        for (int i = 0; i < a_Game.GetLevelCount(); ++i)
            names.push_back(a_Game.GetLevel(i)->GetName());
        return names;
    }

    // "name=world file" of every sub level of the level, in its sorted order.
    static std::vector<std::string> SubLevels(const CZephLevel& a_Level)
    {
        // Joining both names in one string lets a single matcher check the order, the names and
        // the world files together. A sub level "SubLevel1_1" with the file "Level1_1.bsp" becomes
        // "SubLevel1_1=Level1_1.bsp".
        std::vector<std::string> subLevels;
        for (int i = 0; i < a_Level.GetSubLevelCount(); ++i)
        {
            const CZephLevel::SubLevelPointer subLevel = a_Level.GetSubLevel(i);
            subLevels.push_back(subLevel->GetName() + "=" + subLevel->GetWorldFileName());
        }
        return subLevels;
    }
};

TEST_F(ZephLevelStructureTest, AnEmptyFileGivesTheDefaultStructureAndWritesIt)
{
    // The structure works on the game by reference, so the game is declared first and is destroyed
    // last. The constructor does the whole read: the levels are in the game as soon as it returns.
    CZephTestGame game;
    const CZephLevelStructure structure(game);
    EXPECT_THAT(LevelNames(game), ElementsAre("Level1", "Level2", "Level3", "Level4", "Level5"));
    for (int levelNr = 1; levelNr <= 5; ++levelNr)
    {
        // Numbers in names count from 1 and indexes from 0. For levelNr 2 and subLevelNr 3 the
        // entry is "SubLevel2_3=Level2_3.bsp", looked up at GetLevel(1). Building the list in
        // number order matches the sorted order only because the numbers have one digit; a tenth
        // sub level would sort before the second.
        std::vector<std::string> expected;
        for (int subLevelNr = 1; subLevelNr <= 4; ++subLevelNr)
            expected.push_back("SubLevel" + std::to_string(levelNr) + "_" + std::to_string(subLevelNr) +
                               "=Level" + std::to_string(levelNr) + "_" + std::to_string(subLevelNr) +
                               ".bsp");
        EXPECT_THAT(SubLevels(*game.GetLevel(levelNr - 1)), ElementsAreArray(expected));
    }
    EXPECT_EQ(structure.GetStartLevel()->GetName(), "Level1");
    EXPECT_EQ(structure.GetStartSubLevel()->GetName(), "SubLevel1_1");
    EXPECT_NO_THROW(structure.CheckStart());
    EXPECT_THAT(ErrorLog(), IsEmpty());

    // GameValue reads the file on disk and not the parsed settings, so these lines show that the
    // defaults were already saved while the structure is still alive. Checking the last level and
    // its last sub level covers the far end of both loops.
    EXPECT_EQ(GameValue("General", "NrLevels"), "5");
    EXPECT_EQ(GameValue("Level5", "NrSubLevels"), "4");
    EXPECT_EQ(GameValue("SubLevel5_4", "NrSubSubLevels"), "1");
    EXPECT_EQ(GameValue("SubLevel5_4", "LevelFileName"), "Level5_4.bsp");
    EXPECT_EQ(GameValue("Run", "StartLevelNumber"), "1");
    EXPECT_EQ(GameValue("Run", "StartSubLevelNumber"), "1");
    EXPECT_EQ(GameValue("Run", "StartSubSubLevelNumber"), "1");
}

TEST_F(ZephLevelStructureTest, TheInstalledFileWithTheMenusRunStartsWhereTheMenuSays)
{
    testing_support::WriteInstalledSettings(m_Game);
    std::string gameIni = testing_support::InstalledGameIni();
    const std::string installedStart = "StartSubLevelNumber=1";
    // If the installed file lost this key, find would return npos and replace would throw
    // std::out_of_range, so the test fails instead of running with an unchanged start.
    gameIni.replace(gameIni.find(installedStart), installedStart.size(), "StartSubLevelNumber=3");
    m_Game.WriteFile("Settings/Game.ini", gameIni);
    CWexIniFileSystem::DeleteInstance();
    CZephTestGame game;
    const CZephLevelStructure structure(game);
    // One level with five sub levels differs from the default of five levels with four each, which
    // proves that the installed file was read and not replaced by defaults.
    EXPECT_THAT(LevelNames(game), ElementsAre("Level1"));
    EXPECT_EQ(game.GetLevel(0)->GetSubLevelCount(), 5);
    EXPECT_EQ(structure.GetStartSubLevel()->GetName(), "SubLevel1_3");
    EXPECT_THAT(ErrorLog(), IsEmpty());
}

TEST_F(ZephLevelStructureTest, VariantsHaveLettersSectionsAndTheirOwnWorldFiles)
{
    // Three variants of sub level 3 give the sections SubLevel2_3, SubLevel2_3b and SubLevel2_3c,
    // as the first variant carries no letter. Level 2 thus holds 10 + 2 = 12 sub levels. The start
    // numbers 2, 3 and 2 select "SubLevel2_3b".
    WriteGameIni("[General]\nNrLevels=2\n[Level1]\nNrSubLevels=1\n[Level2]\nNrSubLevels=10\n"
                 "[SubLevel2_3]\nNrSubSubLevels=3\n[SubLevel2_3c]\nLevelFileName=Crypt.bsp\n"
                 "[Run]\nStartLevelNumber=2\nStartSubLevelNumber=3\nStartSubSubLevelNumber=2\n");
    CZephTestGame game;
    const CZephLevelStructure structure(game);
    // Stops the test when the count is wrong, because GetLevel(1) below needs a second level.
    ASSERT_EQ(game.GetLevelCount(), 2);
    // The order is that of the characters and not of the numbers: "SubLevel2_10" comes right after
    // "SubLevel2_1", and a name without a letter comes before the same name with one.
    EXPECT_THAT(
        SubLevels(*game.GetLevel(1)),
        ElementsAre("SubLevel2_1=Level2_1.bsp", "SubLevel2_10=Level2_10.bsp", "SubLevel2_2=Level2_2.bsp",
                    "SubLevel2_3=Level2_3.bsp", "SubLevel2_3b=Level2_3b.bsp", "SubLevel2_3c=Crypt.bsp",
                    "SubLevel2_4=Level2_4.bsp", "SubLevel2_5=Level2_5.bsp", "SubLevel2_6=Level2_6.bsp",
                    "SubLevel2_7=Level2_7.bsp", "SubLevel2_8=Level2_8.bsp", "SubLevel2_9=Level2_9.bsp"));
    EXPECT_EQ(structure.GetStartLevel()->GetName(), "Level2");
    EXPECT_EQ(structure.GetStartSubLevel()->GetName(), "SubLevel2_3b");
    // Variant b had no section in the file, so its default world file is written back. Variant c
    // keeps the name it was given.
    EXPECT_EQ(GameValue("SubLevel2_3b", "LevelFileName"), "Level2_3b.bsp");
    EXPECT_EQ(GameValue("SubLevel2_3c", "LevelFileName"), "Crypt.bsp");
    EXPECT_EQ(GameValue("SubLevel2_3b", "NrSubSubLevels"), std::nullopt)
        << "counted in the variant 1 section";
}

TEST_F(ZephLevelStructureTest, QuickPlayMarksOnlyTheStartLevel)
{
    for (const int gameType : {0, 1, 2})
    {
        SCOPED_TRACE(gameType);
        // The player file has to be written before WriteGameIni, which drops the parsed settings.
        // The other way round, a round could still see the game type of the round before.
        m_Game.WriteFile("Settings/Player1.ini", "[General]\nGameType=" + std::to_string(gameType) + "\n");
        WriteGameIni("[General]\nNrLevels=3\n[Run]\nStartLevelNumber=2\n");
        CZephTestGame game;
        const CZephLevelStructure structure(game);
        std::vector<bool> marks;
        for (int i = 0; i < game.GetLevelCount(); ++i)
            marks.push_back(game.GetLevel(i)->GetIsLastLevelOfRun());
        // Start level number 2 is index 1, and only game type 1 marks it. Types 0 and 2 leave all
        // three levels unmarked.
        EXPECT_THAT(marks, ElementsAre(false, gameType == 1, false));
    }
}

// One row of the wrong value test. Name becomes part of the test name, so it must be unique and
// hold only letters, digits and underscores. Error is a part of the expected log text. The test
// treats an empty Error as "nothing is logged", an empty StartSubLevel as "the start is null" and
// an empty FirstWorldFile as "not checked".
struct SWrongValueCase
{
    const char* Name;
    const char* GameIni;
    const char* Error;
    int LevelCount;
    const char* StartSubLevel;
    const char* FirstWorldFile;
};

// The counts sit just outside their ranges: 101 levels where 100 is the limit, 27 variants where
// there are 26 letters. A wrong value replaces only itself. With StartLevelNumber=0 and
// StartSubLevelNumber=2 the level falls back to 1 while the sub level stays 2, which gives
// "SubLevel1_2". Zero as a count is valid and is not reported, whereas zero as a start number is.
const SWrongValueCase WRONG_VALUES[] = {
    {"LevelCountNoNumber", "[General]\nNrLevels=abc\n",
     "GAME.INI [General] NrLevels='abc' is no number from 0 to 100", 5, "SubLevel1_1", "Level1_1.bsp"},
    {"LevelCountNegative", "[General]\nNrLevels=-1\n", "NrLevels='-1'", 5, "SubLevel1_1", "Level1_1.bsp"},
    {"LevelCountBeyondTheNames", "[General]\nNrLevels=101\n", "NrLevels='101'", 5, "SubLevel1_1",
     "Level1_1.bsp"},
    {"SubLevelCountWithText", "[Level1]\nNrSubLevels=2x\n", "[Level1] NrSubLevels='2x'", 5, "SubLevel1_1",
     "Level1_1.bsp"},
    {"VariantCountBeyondTheLetters", "[SubLevel1_1]\nNrSubSubLevels=27\n",
     "[SubLevel1_1] NrSubSubLevels='27' is no number from 0 to 26; 1 is used", 5, "SubLevel1_1",
     "Level1_1.bsp"},
    {"StartNumberZero", "[Run]\nStartLevelNumber=0\nStartSubLevelNumber=2\n", "[Run] StartLevelNumber='0'", 5,
     "SubLevel1_2", "Level1_1.bsp"},
    {"WorldFileClimbingOut", "[SubLevel1_1]\nLevelFileName=..\\..\\Settings\\GAME.INI\n",
     "[SubLevel1_1] LevelFileName='..\\..\\Settings\\GAME.INI' is no file name in the levels folder; "
     "Level1_1.bsp "
     "is used",
     5, "SubLevel1_1", "Level1_1.bsp"},
    {"WorldFileWithDrive", "[SubLevel1_1]\nLevelFileName=C:x.bsp\n", "LevelFileName='C:x.bsp'", 5,
     "SubLevel1_1", "Level1_1.bsp"},
    {"WorldFileEmpty", "[SubLevel1_1]\nLevelFileName=\n", "LevelFileName=''", 5, "SubLevel1_1",
     "Level1_1.bsp"},
    {"CountsOfZero", "[General]\nNrLevels=1\n[Level1]\nNrSubLevels=0\n", "", 1, "", ""},
};

// Takes the helpers from the fixture and the row from WithParamInterface, so the plain tests of
// the base fixture don't run once per row.
class ZephLevelStructureWrongValueTest : public ZephLevelStructureTest,
                                         public ::testing::WithParamInterface<SWrongValueCase>
{
};

TEST_P(ZephLevelStructureWrongValueTest, ReportedWithTheDefaultUsedAndTheFileKept)
{
    const SWrongValueCase& row = GetParam();
    WriteGameIni(row.GameIni);
    CZephTestGame game;
    const CZephLevelStructure structure(game);
    EXPECT_EQ(game.GetLevelCount(), row.LevelCount);
    // The pointer may be null in this case, so the name is read only in the other branch.
    if (*row.StartSubLevel == '\0')
    {
        EXPECT_TRUE(structure.GetStartSubLevel().IsNull());
    }
    else
    {
        EXPECT_EQ(structure.GetStartSubLevel()->GetName(), row.StartSubLevel);
    }
    // A level without sub levels has no index 0, and GetSubLevel would assert there.
    if (*row.FirstWorldFile != '\0')
    {
        EXPECT_EQ(game.GetLevel(0)->GetSubLevel(0)->GetWorldFileName(), row.FirstWorldFile);
    }
    if (*row.Error == '\0')
    {
        EXPECT_THAT(ErrorLog(), IsEmpty());
    }
    else
    {
        EXPECT_THAT(ErrorLog(), HasSubstr(row.Error));
    }
    // Looks for a part and not for the whole text, because missing keys are written back into the
    // same file. The row's own text must survive in one piece, so added keys may only come after
    // it.
    EXPECT_THAT(m_Game.ReadFile("Settings/GAME.INI").value_or(""), HasSubstr(row.GameIni))
        << "a wrong value stays for the person who wrote it";
}

// The function puts the row's Name in place of the running number, so a failure or a test filter
// names the case, such as LevelCountNegative.
INSTANTIATE_TEST_SUITE_P(GameIni, ZephLevelStructureWrongValueTest, ::testing::ValuesIn(WRONG_VALUES),
                         [](const ::testing::TestParamInfo<SWrongValueCase>& a_Info)
                         { return a_Info.param.Name; });

TEST_F(ZephLevelStructureTest, AStartThatNamesNothingFailsTheStartCheck)
{
    struct SCase
    {
        const char* GameIni;
        const char* Assertion;
    };
    // Three ways to miss: no level at all, variant 2 where the default is a single variant, and
    // level 6 where the default is five levels.
    const SCase cases[] = {
        {"[General]\nNrLevels=0\n", "currentLevel.IsNotNull()"},
        {"[Run]\nStartSubSubLevelNumber=2\n", "currentLevel.IsNotNull()"},
        {"[Run]\nStartLevelNumber=6\n", "currentLevel.IsNotNull()"},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.GameIni);
        WriteGameIni(row.GameIni);
        CZephTestGame game;
        const CZephLevelStructure structure(game);
        // Constructing the structure doesn't fail on a bad start; only CheckStart does. The start
        // level is null even in the variant row, where Level1 itself exists, so a start counts
        // only when all of its numbers lead to a sub level.
        EXPECT_TRUE(structure.GetStartLevel().IsNull());
        EXPECT_WEXASSERT(structure.CheckStart(), row.Assertion);
    }
}

TEST_F(ZephLevelStructureTest, AWorldFileForTheRunStartsInTheAdHocLevel)
{
    // Without levels there is no configured start, so a CheckStart that passes can only rest on
    // the ad-hoc level.
    WriteGameIni("[General]\nNrLevels=0\n");
    CZephTestGame emptyGame;
    CZephLevelStructure empty(emptyGame);
    // The path is kept as given, drive and folders included. The LevelFileName key is stricter and
    // refuses such a path.
    empty.StartWithWorldFile("C:\\x\\y.bsp");
    EXPECT_NO_THROW(empty.CheckStart());
    EXPECT_EQ(empty.GetStartLevel()->GetName(), "ad-hoc level");
    EXPECT_THAT(SubLevels(*empty.GetStartLevel()), ElementsAre("ad-hoc sublevel=C:\\x\\y.bsp"));

    // A second call reuses the level and leaves one sub level with the new file, not a second one
    // beside the old.
    empty.StartWithWorldFile("Levels\\x.bsp");
    EXPECT_THAT(LevelNames(emptyGame), ElementsAre("ad-hoc level")) << "made once";
    EXPECT_THAT(SubLevels(*empty.GetStartLevel()), ElementsAre("ad-hoc sublevel=Levels\\x.bsp"));

    WriteGameIni("[General]\nNrLevels=2\n");
    CZephTestGame game;
    CZephLevelStructure structure(game);
    // Taken before the call, because afterwards GetStartLevel returns the ad-hoc level.
    const CZephLevelStructure::LevelPointer configuredStart = structure.GetStartLevel();
    structure.StartWithWorldFile("Levels\\x.bsp");
    EXPECT_THAT(LevelNames(game), ElementsAre("Level1", "Level2", "ad-hoc level"));
    EXPECT_EQ(structure.GetStartSubLevel()->GetName(), "ad-hoc sublevel");
    EXPECT_EQ(configuredStart->GetSubLevelCount(), 4) << "the structure stays as it was";
}

TEST_F(ZephLevelStructureTest, NamesAndDefaultWorldFiles)
{
    struct SCase
    {
        int LevelNr, SubLevelNr, SubSubLevelNr;
        const char* SubLevelName;
        const char* WorldFile;
    };
    // Variant 1 has no letter, 2 gives "b" and 26 gives "z". The last row uses the highest level
    // number and the highest variant that are still accepted.
    const SCase cases[] = {
        {1, 1, 1, "SubLevel1_1", "Level1_1.bsp"},
        {2, 3, 2, "SubLevel2_3b", "Level2_3b.bsp"},
        {100, 100, 26, "SubLevel100_100z", "Level100_100z.bsp"},
    };
    for (const SCase& row : cases)
    {
        EXPECT_EQ(CZephGame::GetSubLevelName(row.LevelNr, row.SubLevelNr, row.SubSubLevelNr),
                  row.SubLevelName);
        EXPECT_EQ(CZephGame::GetWorldFileName(row.LevelNr, row.SubLevelNr, row.SubSubLevelNr), row.WorldFile);
    }
    EXPECT_EQ(CZephGame::GetLevelName(7), "Level7");
    // Each call has exactly one number out of range, so the asserted expression tells which check
    // refused it.
    EXPECT_WEXASSERT(CZephGame::GetLevelName(0), "a_LevelNr >= MIN_LEVEL_NR && a_LevelNr <= MAX_LEVEL_NR");
    EXPECT_WEXASSERT(CZephGame::GetSubLevelName(101, 1, 1),
                     "a_LevelNr >= MIN_LEVEL_NR && a_LevelNr <= MAX_LEVEL_NR");
    EXPECT_WEXASSERT(CZephGame::GetSubLevelName(1, 0, 1),
                     "a_SubLevelNr >= MIN_SUB_LEVEL_NR && a_SubLevelNr <= MAX_SUB_LEVEL_NR");
    EXPECT_WEXASSERT(CZephGame::GetSubLevelName(1, 1, 27),
                     "a_SubSubLevelNr >= MIN_SUB_SUB_LEVEL_NR && a_SubSubLevelNr <= MAX_SUB_SUB_LEVEL_NR");
}

TEST_F(ZephLevelStructureTest, ClockSpeedOfASubLevelIsLimited)
{
    struct SCase
    {
        const char* Value;
        float Speed;
        bool Reported;
    };
    // Zero is a valid speed and is kept without a report. A missing key means 1, and 5000 is cut
    // to the limit of 1000 and reported.
    const SCase cases[] = {
        {nullptr, 1.0f, false},
        {"2", 2.0f, false},
        {"0", 0.0f, false},
        {"5000", 1000.0f, true},
    };
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(row.Value ? row.Value : "missing");
        // Emptied for each row, so that a report from an earlier row can't count for a later one,
        // whatever their order.
        m_Game.WriteFile("ZephError01.log", "");
        // A null Value writes an empty file, so neither the section nor the key exists.
        WriteGameIni(row.Value ? std::string("[SubLevel1_2]\nClockSpeed=") + row.Value + "\n"
                               : std::string());
        EXPECT_FLOAT_EQ(ZephGetSubLevelClockSpeed("SubLevel1_2"), row.Speed);
        EXPECT_EQ(ErrorLog().empty(), !row.Reported);
    }
    EXPECT_NE(GameValue("SubLevel1_2", "ClockSpeed"), std::nullopt) << "a missing key is written back";
}
} // namespace
