// The sub-level change: its targets, the results between sub levels, the end of the run
// after a level's last sub level and in quick play, the player's progress in the player
// file, the refusals that leave the game where it was, and the main loop's request.
#include "ZephGameTest.h"
#include "ZephTestPlayer.h"

#include "WexTraceCapture.h"
#include "WexUtils.h"
#include "ZephCamera.h"
#include "ZephClock.h"
#include "ZephDebugKeyCommands.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephLevelStructure.h"

#include "WorldFiles.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zeph_game_test
{
namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// All other fields stay zero; the tests feed these messages to the console's OnKey() as typed
// characters.
MSG KeyMessage(WPARAM a_Character)
{
    MSG message{};
    message.message = WM_CHAR;
    message.wParam = a_Character;
    return message;
}

// "Save SubLevel1_2", "Load SubLevel1_2" as the change asks them.
std::vector<std::string> MODULE_PropertyCalls;

// Loads and saves go into one shared list, so a test can check their order relative to each other
// and not just how often each happened.
class CRecordingProperties : public CTestPlayerProperties
{
public:
    void Save(const SubLevelPointer& a_SubLevel) override
    {
        MODULE_PropertyCalls.push_back("Save " + a_SubLevel->GetName());
    }
    void Load(const SubLevelPointer& a_SubLevel) override
    {
        MODULE_PropertyCalls.push_back("Load " + a_SubLevel->GetName());
    }
};

// Replaces only the properties, so the calls recorded are those the game makes on this player.
// Players made otherwise leave no entries.
class CRecordingPlayer : public CTestPlayer
{
protected:
    CZephPlayerGameProperties* DoCreateGameProperties() override { return new CRecordingProperties(); }
};

class ZephSubLevelChangeTest : public CZephGameTest
{
protected:
    void SetUp() override
    {
        CZephGameTest::SetUp();
        // The list is global and outlives a test, so entries of the test before would otherwise
        // break the exact comparisons.
        MODULE_PropertyCalls.clear();
    }

    // Level1 with a_SubLevels sub levels, unless a_GameIni describes the structure; every
    // world file the tests name is a box room in the levels folder. The game starts in
    // the start sub level, playing. Intro and results take one frame.
    CRecordingGame* Play(int a_SubLevels, const std::string& a_GameIni = std::string(),
                         const std::string& a_DefaultIni = std::string())
    {
        // Ends with a line break, so that a section appended to it starts on a line of its own.
        const std::string structure =
            "[General]\nNrLevels=1\n[Level1]\nNrSubLevels=" + std::to_string(a_SubLevels) + "\n";
        // A text starting with "[General]" replaces the structure, and a_SubLevels then has no
        // effect. Any other text is appended: Play(5, "[Run]\nStartSubLevelNumber=5\n") keeps the
        // five sub levels and adds the start number.
        m_Game.WriteFile("Settings/GAME.INI",
                         a_GameIni.starts_with("[General]") ? a_GameIni : structure + a_GameIni);
        const std::string world = worldfiles::WriteWorld(worldfiles::BoxRoom());
        for (const char* name :
             {"Level1_1", "Level1_1b", "Level1_2", "Level1_3", "Level1_4", "Level1_5", "Level2_1"})
            m_Game.WriteFile(std::string("Levels/") + name + ".bsp", world);
        StartGame(a_DefaultIni);
        // Without an engine there is no game to enter, so every caller has to check for null
        // before it uses the result.
        if (m_Engine == nullptr)
            return nullptr;
        return EnterGameMode();
    }

    // A player of the current sub level whose properties record what they are asked.
    void AddPlayer(CRecordingGame& a_Game)
    {
        // The player already in the sub level goes first, so that the recording one takes its
        // place. Adding it leaves one "Load" entry for the current sub level, which the tests
        // expect at the head of the list.
        ZephRemovePlayerForTests(*a_Game.GetCurrentSubLevel());
        auto* player = new CRecordingPlayer();
        player->Init(kyVec3d{0.0f, 0.0f, 0.0f}, 0.0f);
        a_Game.GetCurrentSubLevel()->AddGameObject(player);
    }

    static std::string CurrentName(const CRecordingGame& a_Game)
    {
        return a_Game.GetCurrentSubLevel()->GetName();
    }
    // Counts entries since the state was made, so it adds up over several changes in one test.
    int ResultsShown() const { return TestState(GS_RESULTS)->m_Enters; }
    // An empty optional means that the key was never written, which the tests tell apart from a
    // stored value.
    std::optional<std::string> PlayerValue(const std::string& a_Section, const std::string& a_Key) const
    {
        return ReadValue("Settings/Player1.ini", a_Section, a_Key);
    }
};

TEST_F(ZephSubLevelChangeTest, NextInAnyLetterCaseGoesToTheFollowingSubLevelAfterTheResults)
{
    CRecordingGame* game = Play(4);
    if (game == nullptr)
        return;
    int results = 0;
    for (const char* next : {"NEXT", "Next", "next"})
    {
        // Fetched before the change and held by a pointer of its own, because afterwards the game
        // answers with the new sub level and the old one could not be examined.
        const CZephGame::SubLevelPointer old = game->GetCurrentSubLevel();
        EXPECT_TRUE(game->ChangeToSubLevel(next)) << next;
        EXPECT_EQ(ResultsShown(), ++results) << next;
        EXPECT_FALSE(old->HasKyrrexWorld()) << next << ": the old sub level is left";
        EXPECT_TRUE(game->GetCurrentSubLevel()->HasKyrrexWorld()) << next;
        EXPECT_EQ(game->GetCurrentState(), GS_GAME) << next;
    }
    // Three changes from SubLevel1_1 lead over 1_2 and 1_3 to 1_4. Nothing asks for "next" from
    // there, so the run must not have ended.
    EXPECT_EQ(CurrentName(*game), "SubLevel1_4");
    EXPECT_FALSE(CZephApplication::Instance()->GetQuit());
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_4");
}

TEST_F(ZephSubLevelChangeTest, RestartLoadsTheSameSubLevelAgainWithoutResults)
{
    // The debug switch makes the state changes appear in the trace, which the expectations below
    // read.
    CRecordingGame* game = Play(2, "", "[Debug]\nDebugGameState=1\n");
    if (game == nullptr)
        return;
    // Starting the game has already entered the loading state, so the restart is measured as a
    // difference.
    const int loadings = TestState(GS_LOADING)->m_Enters;
    // Opened after the start, so that the state changes of the start cannot satisfy the
    // expectations.
    CWexTraceCapture capture;
    EXPECT_TRUE(game->ChangeToSubLevel("Restart"));
    EXPECT_EQ(ResultsShown(), 0);
    EXPECT_EQ(TestState(GS_LOADING)->m_Enters, loadings + 1);
    EXPECT_EQ(CurrentName(*game), "SubLevel1_1");
    EXPECT_TRUE(game->GetCurrentSubLevel()->HasKyrrexWorld());
    EXPECT_EQ(game->GetCurrentState(), GS_GAME);
    // The text is matched in pieces around the parentheses, leaving the number between them free
    // to change.
    EXPECT_THAT(capture.Text(), HasSubstr("ZephGameSubLevelChange.cpp ("));
    EXPECT_THAT(capture.Text(), HasSubstr(") : SetCurrentState( GS_LOADING )"));
    EXPECT_THAT(capture.Text(), HasSubstr(") : SetCurrentState( GS_GAME )"));
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_1");
    EXPECT_EQ(PlayerValue("Level1", "Completed"), std::nullopt);
}

TEST_F(ZephSubLevelChangeTest, WorldFilesOfTheStructurePlayTheirSubLevelAndOthersTheAdHocSubLevel)
{
    CRecordingGame* game = Play(3);
    if (game == nullptr)
        return;
    // Neither file belongs to the structure: one lies in the levels folder, the other in a folder
    // of its own, reachable only with its path.
    m_Game.WriteFile("Levels/Extra.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
    m_Game.WriteFile("Rooms/Outside.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
    struct SCase
    {
        const char* Name;
        const char* SubLevel;
        const char* WorldFile;
    };
    // The extension and the letter case do not matter for a sub level of the structure.
    // "Elsewhere\Extra.bsp" does not exist, so the search falls back to the bare name in the
    // levels folder and finds Extra there. The cases run one after another in the same game, so
    // ad-hoc targets also follow each other.
    const std::vector<SCase> cases = {
        {"Level1_3.bsp", "SubLevel1_3", "Level1_3.bsp"},
        {"LEVEL1_2", "SubLevel1_2", "Level1_2.bsp"},
        {"Extra", ZEPH_AD_HOC_SUB_LEVEL_NAME, "Extra.BSP"},
        {"Rooms\\Outside", ZEPH_AD_HOC_SUB_LEVEL_NAME, "Rooms\\Outside.BSP"},
        {"Elsewhere\\Extra.bsp", ZEPH_AD_HOC_SUB_LEVEL_NAME, "Extra.BSP"},
    };
    for (const SCase& test : cases)
    {
        EXPECT_TRUE(game->ChangeToSubLevel(test.Name)) << test.Name;
        EXPECT_EQ(CurrentName(*game), test.SubLevel) << test.Name;
        EXPECT_THAT(game->GetCurrentSubLevel()->GetWorldFileName(), HasSubstr(test.WorldFile)) << test.Name;
        EXPECT_TRUE(game->GetCurrentSubLevel()->HasKyrrexWorld()) << test.Name;
    }
    // Level1 and one ad-hoc level make 2. Three of the cases are ad hoc, so a new level for each
    // would give 4.
    EXPECT_EQ(game->GetLevelCount(), 2) << "one ad-hoc level, kept";
    EXPECT_EQ(game->GetCurrentLevel()->GetName(), ZEPH_AD_HOC_LEVEL_NAME);
}

TEST_F(ZephSubLevelChangeTest, AnUnknownTargetIsReportedAndTheGameStaysWhereItWas)
{
    // The text starts with "[General]", so the 1 is ignored and Level1 asks for three sub levels.
    // Zero variants for SubLevel1_2 leave a gap right after the start sub level.
    CRecordingGame* game =
        Play(1, "[General]\nNrLevels=1\n[Level1]\nNrSubLevels=3\n[SubLevel1_2]\nNrSubSubLevels=0\n");
    if (game == nullptr)
        return;
    const std::string levels = ZEPH_LEVELS_FOLDER.GetFullPath();
    // The second path of the message is the name without folder and extension, put into the levels
    // folder: 'Other\Gone' is also looked for as 'Gone' there.
    const auto inLevels = [&](const char* a_Name) { return WexJoinPath(levels, a_Name); };
    struct SCase
    {
        const char* Name;
        std::string Error;
    };
    const std::vector<SCase> cases = {
        {"Missing.bsp",
         "CZephGame::ChangeToSubLevel(): file 'Missing.bsp' or '" + inLevels("Missing") + "' not found"},
        {"Other\\Gone",
         "CZephGame::ChangeToSubLevel(): file 'Other\\Gone' or '" + inLevels("Gone") + "' not found"},
        // A folder is no world file; nor is nothing.
        {".\\Levels",
         "CZephGame::ChangeToSubLevel(): file '.\\Levels' or '" + inLevels("Levels") + "' not found"},
        {"", "CZephGame::ChangeToSubLevel(): file '' or '" + inLevels("") + "' not found"},
        // Sub level 1_2 has no variant: 1_1 is followed by nothing and ends no level.
        {"next", "Can't find 'next' sublevel for 'SubLevel1_1' in level-structure"},
    };
    for (const SCase& test : cases)
    {
        EXPECT_FALSE(game->ChangeToSubLevel(test.Name)) << test.Name;
        EXPECT_THAT(ErrorLog(), HasSubstr(test.Error)) << test.Name;
        EXPECT_EQ(CurrentName(*game), "SubLevel1_1") << test.Name;
        EXPECT_TRUE(game->GetCurrentSubLevel()->HasKyrrexWorld()) << test.Name;
        EXPECT_EQ(game->GetCurrentState(), GS_GAME) << test.Name;
        // A refusal must not leave the picture faded out, since no loading follows that would fade
        // it in again.
        EXPECT_EQ(TestState(GS_GAME)->GetFadeState(), CZephGameState::FADE_IS_IN) << test.Name;
    }
    EXPECT_THAT(ErrorLog(),
                HasSubstr("FindNextSubLevel(): Can't find next level for sublevelname 'SubLevel1_1'"));
    // Even the refused "next" shows no results, so the following sub level has to be looked up
    // before the results begin.
    EXPECT_EQ(ResultsShown(), 0);
    EXPECT_TRUE(game->ChangeToSubLevel("restart")) << "the refusals leave no change under way";
}

TEST_F(ZephSubLevelChangeTest, AChangeInsideAChangeIsRefusedAndTheFirstGoesOn)
{
    CRecordingGame* game = Play(3);
    if (game == nullptr)
        return;
    std::vector<bool> nestedAnswers;
    // The hook runs within a loading frame, while the outer change is still on the stack, so each
    // call is a genuine change inside a change.
    TestState(GS_LOADING)->m_OnFrame = [&] { nestedAnswers.push_back(game->ChangeToSubLevel("next")); };
    CWexTraceCapture capture;
    EXPECT_TRUE(game->ChangeToSubLevel("Level1_3.bsp"));
    // The hook refers to local variables of this test and must not stay in the state after they
    // are gone.
    TestState(GS_LOADING)->m_OnFrame = nullptr;
    // Without this check the loop below would pass even if the hook had never run.
    ASSERT_THAT(nestedAnswers, Not(IsEmpty()));
    for (const bool answer : nestedAnswers)
        EXPECT_FALSE(answer);
    EXPECT_THAT(capture.Lines(), testing::Contains("Already changing to a new sublevel... Please wait.\n"));
    // The outer target is reached and the results were shown once; a nested "next" that went
    // through would have altered one or the other.
    EXPECT_EQ(CurrentName(*game), "SubLevel1_3");
    EXPECT_EQ(ResultsShown(), 1);
}

TEST_F(ZephSubLevelChangeTest, NextFromTheLastSubLevelCompletesTheLevelAndQuitsWithoutUnloading)
{
    // The appended section starts the run in the fifth of five sub levels, so a single "next"
    // reaches the end of the level.
    CRecordingGame* game = Play(5, "[Run]\nStartSubLevelNumber=5\n");
    if (game == nullptr)
        return;
    EXPECT_TRUE(game->ChangeToSubLevel("next"));
    EXPECT_TRUE(CZephApplication::Instance()->GetQuit());
    EXPECT_EQ(ResultsShown(), 1);
    EXPECT_EQ(PlayerValue("Level1", "Completed"), "1");
    // Nothing follows the last sub level, so the stored progress keeps naming it while the level
    // is marked as completed.
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_5");
    EXPECT_EQ(CurrentName(*game), "SubLevel1_5");
    EXPECT_TRUE(game->GetCurrentSubLevel()->HasKyrrexWorld()) << "nothing is unloaded";
}

// The start sub level of a run as well: what the player file holds is not lost on the
// sub level the run starts with.
TEST_F(ZephSubLevelChangeTest, APlayerEnteringASubLevelLoadsItsNumbersForIt)
{
    CRecordingGame* game = Play(5, "[Run]\nStartSubLevelNumber=3\n");
    if (game == nullptr)
        return;
    AddPlayer(*game);
    // The comparison is exact: a second load, or a save on entering, would fail it.
    EXPECT_THAT(MODULE_PropertyCalls, ElementsAre("Load SubLevel1_3"));
}

TEST_F(ZephSubLevelChangeTest, NextSaveStoresTheProgressAndTheNumbersOfBothSubLevels)
{
    CRecordingGame* game = Play(2);
    if (game == nullptr)
        return;
    // Added before the change, since the numbers are saved through the properties of the player
    // who leaves.
    AddPlayer(*game);
    EXPECT_TRUE(game->ChangeToSubLevel("nextsave"));
    EXPECT_EQ(CurrentName(*game), "SubLevel1_2");
    EXPECT_EQ(PlayerValue("SubLevel1_1", "Completed"), "1");
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_2");
    EXPECT_EQ(PlayerValue("Level1", "Completed"), std::nullopt) << "the level goes on";
    EXPECT_EQ(ReadValue("Settings/GAME.INI", "SubLevel1_1", "NrSecrets"), "0") << "the statistics";
    // After the load on entering, "nextsave" saves the numbers for the sub level ahead and for the
    // one completed. The last save comes from the results, which also save after a plain "next".
    // SubLevel1_2 has no recording player, so no load of it appears.
    EXPECT_THAT(MODULE_PropertyCalls,
                ElementsAre("Load SubLevel1_1", "Save SubLevel1_2", "Save SubLevel1_1", "Save SubLevel1_1"));
}

TEST_F(ZephSubLevelChangeTest, NextWithoutCompletionStoresNoNumbersOfTheSubLevel)
{
    CRecordingGame* game = Play(2);
    if (game == nullptr)
        return;
    AddPlayer(*game);
    // The counterpart of "nextsave": the progress moves on to SubLevel1_2, but SubLevel1_1 is not
    // marked as completed and no numbers are stored for the sub level ahead.
    EXPECT_TRUE(game->ChangeToSubLevel("next"));
    EXPECT_EQ(PlayerValue("SubLevel1_1", "Completed"), std::nullopt);
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_2");
    EXPECT_THAT(MODULE_PropertyCalls, ElementsAre("Load SubLevel1_1", "Save SubLevel1_1"))
        << "entering, then only the results' save";
}

TEST_F(ZephSubLevelChangeTest, QuickPlayEndsTheRunAfterTheFirstResults)
{
    // Written before Play(), because the game takes its type from the player file when it starts.
    m_Game.WriteFile("Settings/Player1.ini", "[General]\nGameType=1\n");
    CRecordingGame* game = Play(3);
    if (game == nullptr)
        return;
    // The rest of the test means nothing unless quick play has been recognised, so a failure stops
    // it here.
    ASSERT_TRUE(game->GetCurrentLevel()->GetIsLastLevelOfRun());
    EXPECT_TRUE(game->ChangeToSubLevel("restart"));
    EXPECT_FALSE(CZephApplication::Instance()->GetQuit()) << "a restart stays in the sub level";
    EXPECT_TRUE(game->ChangeToSubLevel("next"));
    EXPECT_TRUE(CZephApplication::Instance()->GetQuit());
    EXPECT_EQ(ResultsShown(), 1);
    // The run ends without entering SubLevel1_2, yet the player file already names it as the place
    // to go on.
    EXPECT_EQ(CurrentName(*game), "SubLevel1_1");
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_2");
}

TEST_F(ZephSubLevelChangeTest, TheNewSubLevelsClockSpeedIsLimitedTo1000)
{
    // One speed lies above the limit and one far below: 5000 is cut to 1000 and 0.5 stays as it
    // is. The second change also shows that the limited speed does not carry over into the next
    // sub level.
    CRecordingGame* game = Play(3, "[SubLevel1_2]\nClockSpeed=5000\n[SubLevel1_3]\nClockSpeed=0.5\n");
    if (game == nullptr)
        return;
    EXPECT_TRUE(game->ChangeToSubLevel("next"));
    EXPECT_FLOAT_EQ(ZephGetGameClock().GetClockSpeed(), 1000.0f);
    EXPECT_TRUE(game->ChangeToSubLevel("next"));
    EXPECT_FLOAT_EQ(ZephGetGameClock().GetClockSpeed(), 0.5f);
}

TEST_F(ZephSubLevelChangeTest, WithTheConsoleSwitchTheConsoleShowsWhileLoadingOnly)
{
    CRecordingGame* game = Play(1, "", "[Debug]\nDebugUseConsole=1\n");
    if (game == nullptr)
        return;
    CZephConsole& console = CZephApplication::Instance()->GetConsole();
    std::vector<bool> shownWhileLoading;
    // Visibility is noted in every loading frame, because after the change the console is hidden
    // again and nothing would show that it had been open.
    TestState(GS_LOADING)->m_OnFrame = [&] { shownWhileLoading.push_back(console.IsVisible()); };
    EXPECT_TRUE(game->ChangeToSubLevel("restart"));
    // Each(true) also holds for an empty list, so the list must be shown to have entries.
    EXPECT_THAT(shownWhileLoading, Not(IsEmpty()));
    EXPECT_THAT(shownWhileLoading, testing::Each(true));
    EXPECT_FALSE(console.IsVisible());
}

TEST_F(ZephSubLevelChangeTest, TheMainLoopsRequestIsTakenOutAndOnlyBareWorldFilesAreAccepted)
{
    CRecordingGame* game = Play(3);
    if (game == nullptr)
        return;
    EXPECT_FALSE(game->ChangeToRequestedSubLevel()) << "nothing requested";

    // A folder, the parent folder and a drive are all refused. "C:Level1_2.bsp" has no separator
    // at all, so looking for backslashes alone would let it through.
    for (const char* path : {"Levels\\Level1_2.bsp", "..\\Level1_2.bsp", "C:Level1_2.bsp"})
    {
        game->m_NewSubLevelName = path;
        EXPECT_FALSE(game->ChangeToRequestedSubLevel()) << path;
        EXPECT_THAT(ErrorLog(),
                    HasSubstr(std::string("'") + path + "' is no file name in the levels folder"));
        // A refused request is taken out too; otherwise the main loop would try and report it
        // again every turn.
        EXPECT_EQ(game->m_NewSubLevelName, "") << path;
        EXPECT_EQ(CurrentName(*game), "SubLevel1_1") << path;
    }

    // A request written while the change runs waits for the next turn.
    TestState(GS_LOADING)->m_OnFrame = [&] { game->m_NewSubLevelName = "restart"; };
    // The name has to be taken out before the change starts. Clearing it afterwards would wipe out
    // the "restart" that the loading frames write.
    game->m_NewSubLevelName = "Level1_2.bsp";
    EXPECT_TRUE(game->ChangeToRequestedSubLevel());
    // Removed so that the next change does not write a request again.
    TestState(GS_LOADING)->m_OnFrame = nullptr;
    EXPECT_EQ(CurrentName(*game), "SubLevel1_2");
    EXPECT_EQ(game->m_NewSubLevelName, "restart");
    // Overwrites the waiting "restart", so this turn goes from SubLevel1_2 to SubLevel1_3.
    game->m_NewSubLevelName = "NextSave";
    EXPECT_TRUE(game->ChangeToRequestedSubLevel());
    EXPECT_EQ(CurrentName(*game), "SubLevel1_3");
}

TEST_F(ZephSubLevelChangeTest, TheConsolesCommandsReachTheChange)
{
    CRecordingGame* game = Play(2);
    if (game == nullptr)
        return;
    CZephConsole& console = CZephApplication::Instance()->GetConsole();
    // The map command takes its name in quotes and without extension. The restart then runs in the
    // sub level the map command led to.
    for (const char* line : {"map \"Level1_2\"", "restart"})
    {
        // Typed one character at a time as the window would deliver it. The cast keeps a negative
        // char from turning into a huge WPARAM.
        for (const char c : std::string(line))
            console.OnKey(KeyMessage(static_cast<unsigned char>(c)));
        console.OnKey(KeyMessage('\r'));
    }
    EXPECT_EQ(CurrentName(*game), "SubLevel1_2");
    // The map command shows the results and the restart does not, so the count is 1 after two
    // changes.
    EXPECT_EQ(ResultsShown(), 1);
    EXPECT_EQ(TestState(GS_LOADING)->m_Enters, 3) << "the start, the map and the restart";
}

TEST_F(ZephSubLevelChangeTest, AChangeClosesAnOpenConsoleWithItsHalfView)
{
    CRecordingGame* game = Play(2);
    if (game == nullptr)
        return;
    std::string reply;
    ZephCmdToggleConsole(reply);
    // Makes sure that opening the console did switch to the half view; otherwise the final check
    // would pass without any change having undone it.
    ASSERT_TRUE(CZephEngine::Instance()->GetCurrentCamera()->GetLowerHalfView());
    EXPECT_TRUE(game->ChangeToSubLevel("Level1_2"));
    EXPECT_FALSE(CZephApplication::Instance()->GetConsole().IsVisible());
    EXPECT_FALSE(CZephEngine::Instance()->GetCurrentCamera()->GetLowerHalfView())
        << "the new sub level's view fills the screen";
}

TEST_F(ZephSubLevelChangeTest, TheNextSubLevelIsTheNextVariantThenSubLevelThenLevel)
{
    // SubLevel1_1 has two variants, SubLevel1_2 the usual one and SubLevel1_3 none. From 1_2 the
    // search therefore passes over the missing 1_3 to the first sub level of Level2, and this does
    // not count as the end of the level.
    CRecordingGame* game =
        Play(1, "[General]\nNrLevels=2\n[Level1]\nNrSubLevels=3\n[SubLevel1_1]\nNrSubSubLevels=2\n"
                "[SubLevel1_3]\nNrSubSubLevels=0\n[Level2]\nNrSubLevels=1\n");
    if (game == nullptr)
        return;
    struct SCase
    {
        const char* Name;
        bool Found;
        const char* Next;
        bool EndOfLevel;
    };
    // Level1 holds 1_1, 1_1b and 1_2: three entries, so sub level 3 would end it.
    const std::vector<SCase> cases = {
        {"SubLevel1_1", true, "SubLevel1_1b", false},
        {"SubLevel1_1b", true, "SubLevel1_2", false},
        {"SubLevel1_2", true, "SubLevel2_1", false},
        {"SubLevel1_3", true, "", true},
        {"SubLevel2_1", true, "", true},
        {"ad-hoc sublevel", false, "", false},
    };
    for (const SCase& test : cases)
    {
        // All outputs start with wrong or unset values, so the call has to write them. The stale
        // sub level must become null where nothing follows, and the flag starts as the opposite of
        // what is expected.
        CZephGame::SubLevelPointer subLevel(new CZephSubLevel("stale"));
        CZephGame::LevelPointer level;
        bool endOfLevel = !test.EndOfLevel;
        EXPECT_EQ(game->FindNextSubLevel(test.Name, subLevel, level, endOfLevel), test.Found) << test.Name;
        EXPECT_EQ(endOfLevel, test.EndOfLevel) << test.Name;
        EXPECT_EQ(subLevel.IsNotNull() ? subLevel->GetName() : "", test.Next) << test.Name;
        // The level is filled in exactly when a next sub level is, so a caller never gets one
        // without the other.
        EXPECT_EQ(level.IsNotNull(), *test.Next != '\0') << test.Name;
    }
    EXPECT_THAT(ErrorLog(), HasSubstr("FindNextSubLevel(): Can't decode sublevelname 'ad-hoc sublevel'"));
}
TEST_F(ZephSubLevelChangeTest, AQuickPlayRunEndsAfterTheFirstSubLevelInTheOrderlyShutdown)
{
    // This run needs a real driver library; where it has not been built the test is skipped
    // instead of failing.
    if (!InstallGlide())
        GTEST_SKIP() << "fxraster.so is not built";
    m_Game.WriteFile("VEDUZUV.INI", std::string("[Engine]\nDriver=") + zeph_engine_test::GLIDE_DRIVER_NAME +
                                        "\nMode=640x480\n");
    m_Game.WriteFile("Bitmaps/black.bmp", zeph_engine_test::BitmapFile(8, 8, {0, 0, 0}));
    m_Game.WriteFile("Bitmaps/fade.bmp", zeph_engine_test::BitmapFile(8, 8, {0, 0, 0}));
    m_Game.WriteFile("Settings/GAME.INI", "[General]\nNrLevels=1\n[Level1]\nNrSubLevels=2\n");
    m_Game.WriteFile("Settings/Player1.ini", "[General]\nGameType=1\n");
    const std::string world = worldfiles::WriteWorld(worldfiles::BoxRoom());
    m_Game.WriteFile("Levels/Level1_1.bsp", world);
    m_Game.WriteFile("Levels/Level1_2.bsp", world);
    // Keeps the engine to the driver named in the INI file above.
    CZephEngine::SetAutoSelectDriverAllowed(false);

    CZephApplication* application = CZephApplication::Instance();
    application->SetCommandLine("-game");
    application->ProcessCommandLine();
    CRecordingGame* game = Game();
    // Set before Start(), which runs the initialisation and with it this hook. Intro and results
    // are cut to one frame to keep the run short.
    game->m_OnInit = [&]
    {
        TestState(GS_INTRO)->m_Count.m_FramesToFinish = 1;
        TestState(GS_RESULTS)->m_Count.m_FramesToFinish = 1;
        // As a trigger asks during play.
        TestState(GS_GAME)->m_OnFrame = [game] { game->m_NewSubLevelName = "next"; };
    };
    // Returns only after the main loop has ended. The game state asks for "next" in its frames,
    // and the results of the first change are what ends this quick play run.
    application->Start();
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    EXPECT_TRUE(application->GetShutdownDone()) << "the main loop ended and the shutdown ran";
    EXPECT_NE(PlayerValue("Level1", "Completed"), "1") << "its last sub level was not played";
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_2");
}
} // namespace
} // namespace zeph_game_test
