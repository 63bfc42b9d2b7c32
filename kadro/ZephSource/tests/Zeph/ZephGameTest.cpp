// The game: its start-up, levels, factories, names, difficulty, language and the link
// of the console's cheats.
#include "ZephGameTest.h"

#include "WexCompare.h"
#include "WexIniFileSystem.h"
#include "WexSetting.h"
#include "WexTraceCapture.h"
#include "ZephBitmapMgr.h"
#include "ZephBuiltinNames.h"
#include "ZephLanguage.h"
#include "ZephSoundSystem.h"
#include "ZephTestPlayer.h"

#include <gmock/gmock.h>

namespace zeph_game_test
{
namespace
{
using testing::ElementsAre;

constexpr const char* PLAYER_INI = "Settings/Player1.ini";
constexpr const char* GAME_INI = "Settings/GAME.INI";

TEST_F(CZephGameTest, InitMakesTheStatesInItsOrderThenTheDrawingResourcesLanguageAndFactories)
{
    // The file names a language and the second font but leaves Font1 out, so one run covers both a
    // given value and a default.
    m_Game.WriteFile(GAME_INI, "[General]\nLanguage=nl\nFont2=Arial\n");
    StartGame();
    if (IsSkipped())
        return;
    CRecordingGame* game = Game();
    // The order of creation differs from the order of the state numbers: GS_GAME is made second
    // but has number 3, as the table below shows.
    EXPECT_THAT(game->m_Calls, ElementsAre("GS_NONE", "GS_GAME", "GS_LOADING", "GS_INTRO", "GS_RESULTS",
                                           "GS_PAUSE", "GS_RESTART", "GS_MENU", "DoOnInit",
                                           "DoAddPreloadActors", "DoRegisterGOFactories"));
    const char* names[] = {"GS_NONE",    "GS_LOADING", "GS_INTRO", "GS_GAME",
                           "GS_RESULTS", "GS_MENU",    "GS_PAUSE", "GS_RESTART"};
    // States are looked up by number, so each must sit in the slot of its own number whatever the
    // order in which it was made.
    for (int state = 0; state < GS_NR_STATES; ++state)
    {
        EXPECT_EQ(game->GetState(state)->GetState(), state);
        EXPECT_EQ(game->GetState(state)->GetName(), names[state]);
    }
    // The two calls test the nearest values outside the valid range on either side.
    EXPECT_WEXASSERT(game->GetState(GS_NR_STATES), "a_State >= 0 && a_State < GS_NR_STATES");
    EXPECT_WEXASSERT(game->GetState(-1), "a_State >= 0 && a_State < GS_NR_STATES");
    EXPECT_EQ(game->GetCurrentState(), GS_NONE);

    EXPECT_TRUE(game->m_BlackBitmapHandle.IsNotNull());
    EXPECT_EQ(game->m_BlackBitmapHandle->GetName(), "black.bmp");
    for (const auto* font : {&game->m_FontMessage, &game->m_FontMenu, &game->m_FontMenu2, &game->m_FontLarge})
        EXPECT_TRUE(font->IsNotNull());
    EXPECT_EQ(FONT_NAME_1.GetName(), "Attic") << "no Font1 gives the default";
    EXPECT_EQ(zeph_engine_test::IniValue(m_Game, GAME_INI, "General", "Font1"), "Attic") << "written back";
    EXPECT_EQ(FONT_NAME_2.GetName(), "Arial");
    // Arial was found and Attic was not. The missing font is logged, yet the checks above still
    // got a font in all four places, so a missing name is no failure.
    EXPECT_EQ(ErrorLog().find("font 'Arial' not found"), std::string::npos);
    EXPECT_NE(ErrorLog().find("font 'Attic' not found"), std::string::npos);

    EXPECT_EQ(CZephGame::GetLanguage(), ZEPH_LANGUAGE_DUTCH);
    // The test writes no language file of its own. The Dutch text is in the file because a fetched
    // text is written there with its default.
    EXPECT_EQ(zeph_engine_test::IniValue(m_Game, "Settings/LanguageNL.ini", "Text", "Pause"), "Pauze")
        << "selecting the language fetched every text";
    CZephSoundSystem* soundSystem = m_Engine->GetSoundSystem();
    EXPECT_FLOAT_EQ(soundSystem->GetMasterVolume(), 0.9f);
    EXPECT_FLOAT_EQ(soundSystem->GetMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(soundSystem->GetSoundVolume(), 0.8f);
    EXPECT_THAT(game->m_PreloadActorFiles, ElementsAre("spiderg.act"));
}

TEST_F(CZephGameTest, FontsAreSkippedOnRequest)
{
    StartGame("[Debug]\nDebugSkipFonts=1\n");
    if (IsSkipped())
        return;
    for (const auto* font :
         {&Game()->m_FontMessage, &Game()->m_FontMenu, &Game()->m_FontMenu2, &Game()->m_FontLarge})
        EXPECT_TRUE(font->IsNull());
}

TEST_F(CZephGameTest, FontHeightsFollowTheScreenHeight)
{
    // The message heights fit a fortieth of the screen height and the menu heights a twentieth,
    // both rounded down: 384 / 40 = 9.6 gives 9, and 384 / 20 = 19.2 gives 19. All three widths
    // are above 400, where the message font has the factor 1.
    const struct
    {
        const char* m_Mode;
        int m_MessageHeight;
        int m_MenuHeight;
        int m_LargeHeight;
    } rows[] = {{"512x384", 9, 19, 39}, {"640x480", 12, 24, 49}, {"800x600", 15, 30, 62}};
    for (const auto& row : rows)
    {
        // The screen mode is fixed when the game starts, so each row gets a new run, and the
        // application is reset at the end of the row.
        RestartRun();
        StartGame("", row.m_Mode);
        if (IsSkipped())
            return;
        // std::stoi stops at the "x", so "512x384" gives the width 512.
        ASSERT_EQ(m_Engine->GetWidth(), std::stoi(row.m_Mode)) << row.m_Mode;
        // Makes a second font with the expected height and compares the measured height of the
        // same text, so the check does not depend on how a font height maps to pixels.
        const auto expectHeight =
            [&row](const CZephGame::FontPointer& a_Font, const std::string& a_Name, int a_Height)
        {
            const CZephGame::FontPointer expected = CZephFont::CreateAlways(a_Name, a_Height, 0, true);
            EXPECT_EQ(a_Font->GetTextHeight("Xg"), expected->GetTextHeight("Xg"))
                << row.m_Mode << " " << a_Height;
        };
        expectHeight(Game()->m_FontMessage, FONT_NAME_2.GetName(), row.m_MessageHeight);
        expectHeight(Game()->m_FontMenu, FONT_NAME_2.GetName(), row.m_MenuHeight);
        expectHeight(Game()->m_FontMenu2, FONT_NAME_2.GetName(), row.m_MenuHeight);
        expectHeight(Game()->m_FontLarge, FONT_NAME_1.GetName(), row.m_LargeHeight);
        ZephResetApplicationForTests();
    }
}

// The upper bounds belong to the larger factor: 320 still gives 2 and 321 gives 1.5, 400 still
// gives 1.5 and 401 gives 1.
TEST(ZephGameFontTest, TheMessageFontGrowsOnNarrowScreens)
{
    for (const auto& [width, factor] :
         {std::pair{320, 2.0f}, {321, 1.5f}, {400, 1.5f}, {401, 1.0f}, {640, 1.0f}})
        EXPECT_EQ(CZephGame::GetMessageFontSizeFactor(width), factor) << width;
}

TEST_F(CZephGameTest, TheDifficultyComesFromThePlayerFileAndOnlyZeroToTwoCount)
{
    // An absent value gives 1 without a warning. A number outside 0 to 2, or a text that is no
    // number, also gives 1 but is logged.
    const struct
    {
        const char* m_File;
        int m_Difficulty;
        bool m_Warned;
    } rows[] = {{"", 1, false},
                {"[General]\nDifficultyLevel=0\n", 0, false},
                {"[General]\nDifficultyLevel=2\n", 2, false},
                {"[General]\nDifficultyLevel=3\n", 1, true},
                {"[General]\nDifficultyLevel=-1\n", 1, true},
                {"[General]\nDifficultyLevel=hard\n", 1, true}};
    for (const auto& row : rows)
    {
        RestartRun();
        ZephSetApplicationFactory(nullptr);
        // The file has to be in place before Instance() is called below, since the new
        // application's game takes its difficulty from it.
        m_Game.WriteFile(PLAYER_INI, row.m_File);
        // Empties the log, so that a warning from the row before is not taken for one of this row.
        m_Game.WriteFile("ZephError01.log", "");
        EXPECT_EQ(CZephApplication::Instance()->GetGame()->GetDifficultyLevel(), row.m_Difficulty)
            << row.m_File;
        EXPECT_EQ(ErrorLog().find("DifficultyLevel") != std::string::npos, row.m_Warned) << ErrorLog();
        ZephResetApplicationForTests();
    }
    // After the loop the file still belongs to the last row, so it must hold the word "hard" and
    // not the 1 that was used in its place.
    EXPECT_EQ(zeph_engine_test::IniValue(m_Game, PLAYER_INI, "General", "DifficultyLevel"), "hard")
        << "a bad value is reported, not overwritten";
}

TEST_F(CZephGameTest, LevelsAreSortedByNameAndTheCurrentOnesBelongToTheGame)
{
    CZephGame* game = Game();
    const CZephGame::LevelPointer level2(new CZephLevel("Level2"));
    const CZephGame::LevelPointer level1(new CZephLevel("Level1"));
    // Level2 goes in first, so finding Level1 at index 0 proves sorting and not just the order of
    // adding.
    game->AddLevel(level2);
    game->AddLevel(level1);
    ASSERT_EQ(game->GetLevelCount(), 2);
    EXPECT_EQ(game->GetLevel(0), level1);
    EXPECT_EQ(game->FindLevelByName("Level2"), level2);
    EXPECT_TRUE(game->FindLevelByName("level2").IsNull()) << "letter case counts";
    EXPECT_WEXASSERT(game->GetLevelByName("Level3"), "result.IsNotNull()");
    // This is another object with a name already taken; the name decides, not the identity of the
    // level.
    EXPECT_WEXASSERT(game->AddLevel(new CZephLevel("Level1")),
                     "FindLevelByName( a_Level->GetName() ).IsNull()");
    EXPECT_WEXASSERT(game->AddLevel(CZephGame::LevelPointer()), "a_Level.IsNotNull()");

    const CZephGame::SubLevelPointer subLevel(new CZephSubLevel("SubLevel1_1"));
    level1->AddSubLevel(subLevel);
    EXPECT_WEXASSERT(game->SetCurrentLevel(new CZephLevel("Level9")),
                     "(a_Level.IsNull()) || (m_Levels.Exists( a_Level->GetName() ))");
    // Level2 is made current although the sub level belongs to Level1, so the next call breaks the
    // rule that the current level must contain the current sub level.
    game->SetCurrentLevel(level2);
    EXPECT_WEXASSERT(game->SetCurrentSubLevel(subLevel),
                     "(a_SubLevel.IsNull()) || (m_CurrentLevel->FindSubLevelByName( "
                     "a_SubLevel->GetName() ).IsNotNull())");
    // The owning level must become current first; in the other order the sub level would still be
    // refused.
    game->SetCurrentLevel(level1);
    game->SetCurrentSubLevel(subLevel);
    EXPECT_EQ(game->GetCurrentSubLevel(), subLevel);
    game->SetNewSubLevelName("next");
    EXPECT_EQ(game->m_NewSubLevelName, "next");
    EXPECT_FALSE(game->DisplayMenu()) << "so do the menus";
}

TEST_F(CZephGameTest, FactoriesAreAddedOnlyWhileRegisteringOncePerNameAndSortedByteForByte)
{
    CRecordingGame* game = Game();
    EXPECT_WEXASSERT(game->AddGOFactory(CZephGame::GOFactoryPointer()), "a_Factory.IsNotNull()");
    // The list of factories is locked outside RegisterGOFactories(), so even a valid factory is
    // refused here.
    EXPECT_WEXASSERT(game->AddGOFactory(new CTestFactory(CEntityName("ItemCoin"))), "!GetIsLocked()");
    // Byte order puts capitals before small letters: "D" (68), "I" (73), "d" (100). A comparison
    // without case would place the two door names side by side and could not tell them apart.
    game->m_FactoryNames = {"ItemCoin", "DoorModel", "doorModel"};
    game->RegisterGOFactories();
    ASSERT_EQ(game->GetGOFactoryCount(), 3);
    EXPECT_EQ(game->GetGOFactory(0)->GetEntityName().GetName(), "DoorModel");
    EXPECT_EQ(game->GetGOFactory(1)->GetEntityName().GetName(), "ItemCoin");
    EXPECT_EQ(game->GetGOFactory(2)->GetEntityName().GetName(), "doorModel");
    // The result is that of the first name against the factory's name, here "ItemCoin". "Item" is
    // a prefix and so less, while "itemCoin" is greater because a small "i" follows the capital
    // one.
    EXPECT_EQ(ZephCompareGOFactoryName("ItemCoin", game->GetGOFactory(1)), CR_EQUAL);
    EXPECT_EQ(ZephCompareGOFactoryName("Item", game->GetGOFactory(1)), CR_LESS);
    EXPECT_EQ(ZephCompareGOFactoryName("itemCoin", game->GetGOFactory(1)), CR_GREATER);

    // Registering again keeps the factories already there, so a name from the first round now
    // counts as a duplicate.
    game->m_FactoryNames = {"ItemCoin"};
    EXPECT_WEXASSERT(game->RegisterGOFactories(), "! exist");
}

TEST_F(CZephGameTest, TheGameMakesItsClassesThroughTheDoOperationsAndRefusesNull)
{
    CRecordingGame* game = Game();
    // Started before the first creation, the capture collects the trace of all three kinds of
    // object made below.
    CWexTraceCapture capture;
    // The caller owns what the create operations return, so the results go into unique pointers at
    // once.
    const std::unique_ptr<CZephGO> player(game->CreatePlayer());
    EXPECT_NE(dynamic_cast<CTestPlayer*>(player.get()), nullptr);
    EXPECT_NE(capture.Text().find("CZephGame::CreatePlayer() creates type CTestPlayer"), std::string::npos)
        << capture.Text();
    // Makes the overridden operation return null, which CreatePlayer() turns into an assertion and
    // does not pass on to its caller.
    game->m_NoPlayer = true;
    EXPECT_WEXASSERT(game->CreatePlayer(), "result!=NULL");
    std::unique_ptr<CZephSubLevelSettings> settings(game->CreateSubLevelSettings("SubLevel1_1"));
    EXPECT_EQ(settings->GetSection(), "SubLevel1_1");
    EXPECT_NE(capture.Text().find("CZephGame::CreateSubLevelSettings() creates type CZephSubLevelSettings"),
              std::string::npos)
        << capture.Text();
    std::unique_ptr<CZephGameState> state(game->CreateGameState(GS_INTRO, "GS_INTRO"));
    EXPECT_EQ(state->GetName(), "GS_INTRO");
    // The traced type name includes its namespace, so the test's state class appears with the
    // prefix that the player class above does not have.
    EXPECT_NE(capture.Text().find("creates type zeph_game_test::CTestState"), std::string::npos)
        << capture.Text();
}

TEST(ZephGameNameTest, NamesAreBuiltAndDecodedWithinTheirBounds)
{
    // No letter means sub-sub level 1, and the letters count on from there: "b" is 2 and "z" is
    // 26, in either case. A name that does not decode sets all three numbers to -1, replacing the
    // zeros they start with.
    const struct
    {
        const char* m_Name;
        bool m_Decodes;
        int m_Level, m_SubLevel, m_SubSubLevel;
    } rows[] = {{"SubLevel1_1", true, 1, 1, 1},         {"SubLevel2_3b", true, 2, 3, 2},
                {"SubLevel2_3B", true, 2, 3, 2},        {"SubLevel100_100z", true, 100, 100, 26},
                {"ad-hoc sublevel", false, -1, -1, -1}, {"SubLevel1", false, -1, -1, -1},
                {"SubLevel1_1-", false, -1, -1, -1}};
    for (const auto& row : rows)
    {
        int level = 0, subLevel = 0, subSubLevel = 0;
        EXPECT_EQ(CZephGame::DecodeSubLevelName(row.m_Name, level, subLevel, subSubLevel), row.m_Decodes)
            << row.m_Name;
        EXPECT_EQ(level, row.m_Level) << row.m_Name;
        EXPECT_EQ(subLevel, row.m_SubLevel) << row.m_Name;
        EXPECT_EQ(subSubLevel, row.m_SubSubLevel) << row.m_Name;
        // Names are built with a small letter, so "SubLevel2_3B" decodes but comes back as
        // "SubLevel2_3b" and is left out of the round trip.
        if (row.m_Decodes && std::string(row.m_Name).back() != 'B')
        {
            EXPECT_EQ(CZephGame::GetSubLevelName(level, subLevel, subSubLevel), row.m_Name);
        }
    }
}

class ZephGameNameAssertTest : public CZephTest
{
};

TEST_F(ZephGameNameAssertTest, BadNamesAndNumbersFail)
{
    int level = 0, subLevel = 0, subSubLevel = 0;
    EXPECT_WEXASSERT(CZephGame::DecodeSubLevelName("", level, subLevel, subSubLevel), "!a_Name.empty()");
    // A suffix "a" would be a second spelling of sub-sub level 1, which is written without a
    // letter, so the first one allowed is "b".
    EXPECT_WEXASSERT(CZephGame::DecodeSubLevelName("SubLevel1_1a", level, subLevel, subSubLevel),
                     "last >= 'b' && last <= 'z'");
    // Numbers out of range assert, while a name of another form only returns false. 0 lies below
    // the range and 101 above it, as 100 still decodes.
    EXPECT_WEXASSERT(CZephGame::DecodeSubLevelName("SubLevel0_1", level, subLevel, subSubLevel),
                     "levelNr >= MIN_LEVEL_NR && levelNr <= MAX_LEVEL_NR");
    EXPECT_WEXASSERT(CZephGame::DecodeSubLevelName("SubLevel1_101", level, subLevel, subSubLevel),
                     "subLevelNr >= MIN_SUB_LEVEL_NR && subLevelNr <= MAX_SUB_LEVEL_NR");
    EXPECT_TRUE(CZephGame::DecodeLevelName("Level7", level));
    EXPECT_EQ(level, 7);
    EXPECT_FALSE(CZephGame::DecodeLevelName("ad-hoc level", level));
    EXPECT_EQ(level, -1);
}

TEST_F(CZephGameTest, TheLanguageIsTheGamesAndMenuTextsMayEndInDots)
{
    // Called for its effect only: the game must exist before its language and menu texts are asked
    // for.
    Game();
    EXPECT_EQ(CZephGame::GetLanguage(), ZEPH_LANGUAGE_ENGLISH);
    EXPECT_EQ(CZephGame::GetMenuText(45, false), "Pause");
    EXPECT_EQ(CZephGame::GetMenuText(45, true), "Pause...");
    // The setting is written before the language is set, so that the file and the call agree. The
    // same text number 45 then gives the Dutch word.
    CWexSetting("Language", "General", "", ".\\Settings\\GAME.INI").SetValue("NL");
    EXPECT_EQ(CZephGame::SetLanguage(ZEPH_LANGUAGE_DUTCH), ZEPH_LANGUAGE_DUTCH);
    EXPECT_EQ(CZephGame::GetMenuText(45, true), "Pauze...");
}

TEST_F(CZephGameTest, TheConsolesCheatsReachTheGameAndTheSecretSwitchStartsThemOn)
{
    CZephConsole& console = CZephApplication::Instance()->GetConsole();
    EXPECT_FALSE(Game()->GetCheatsEnabled());
    for (const char* line : {"cheats", "cheats off"})
    {
        console.SetVisible(true);
        // The line is typed one character at a time, as the window would deliver it, and the "\r"
        // at the end makes the console carry it out.
        for (const char character : std::string(line) + "\r")
        {
            MSG message{};
            message.message = WM_CHAR;
            message.wParam = static_cast<WPARAM>(character);
            console.OnKey(message);
        }
        EXPECT_EQ(Game()->GetCheatsEnabled(), std::string(line) == "cheats") << line;
    }
    // The old application has to go and the file has to be written before Instance() makes a new
    // one, because the switch decides how the cheats start.
    ZephResetApplicationForTests();
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugSecretCommands=1\n");
    RestartRun();
    ZephSetApplicationFactory(nullptr);
    EXPECT_TRUE(CZephApplication::Instance()->GetGame()->GetCheatsEnabled());
}
} // namespace
} // namespace zeph_game_test
