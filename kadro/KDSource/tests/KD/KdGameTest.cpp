// The game's application and game: the classes they make, the states in their order,
// the preload list, the tuning values, the resource folders and the intro.
#include "KdGameTest.h"
#include "KdHeroTest.h"
#include "ZephTestApplication.h"

#include "KdGStateGAME.h"
#include "KdGStateINTRO.h"
#include "KdGStateLOADING.h"
#include "KdGStateMENU.h"
#include "KdGStateRESTART.h"
#include "KdGStateRESULTS.h"
#include "KDPlayer.h"
#include "KDRegisteredFiles.h"
#include "KdSubLevelSettings.h"
#include "KdViewerPlayer.h"
#include "WexFileSystem.h"
#include "WexIniFileSystem.h"
#include "WexTraceCapture.h"
#include "ZephFileSystem.h"
#include "ZephGameState_GS_NONE.h"
#include "ZephGameState_GS_PAUSE.h"
#include "ZephProgressSettings.h"
#include "ZephSoundSystem.h"
#include "ZephTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <typeindex>

namespace kd_game_test
{
namespace
{
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsSupersetOf;
using zeph_engine_test::IniValue;

// The trace lines that begin with a_Prefix, without it and the newline.
std::vector<std::string> LinesAfter(const std::vector<std::string>& a_Lines, const std::string& a_Prefix)
{
    // A search from the end that may only start at position 0 matches nothing but a prefix. The
    // last character is cut off as the newline, so "<*KADRO*>Creating CKDGame\n" gives 26 - 9 - 1
    // = 16 characters, "Creating CKDGame". A line without a newline would lose its last letter.
    // The order of the lines is kept.
    std::vector<std::string> result;
    for (const std::string& line : a_Lines)
        if (line.rfind(a_Prefix, 0) == 0)
            result.push_back(line.substr(a_Prefix.size(), line.size() - a_Prefix.size() - 1));
    return result;
}

TEST_F(CKdGameTest, TheApplicationMakesTheGamesClassesAndTheGameItsStatesInOrder)
{
    // The capture must exist before StartGame, because the lines it looks for are written while
    // the application and the game are made.
    CWexTraceCapture capture;
    StartGame();
    if (IsSkipped())
        return;
    EXPECT_THAT(LinesAfter(capture.Lines(), "<*KADRO*>"),
                ElementsAre("Creating CKDApplication", "Creating CKDGame", "Creating CKDInput"));
    // This is the order in which the states are made, with the game state ahead of loading and
    // intro. It differs from the order of their numbers, which the table of classes further down
    // follows.
    EXPECT_THAT(LinesAfter(capture.Lines(), "CZephGame::DoCreateGameState() creates type "),
                ElementsAre("CZephGameState_GS_NONE", "CKdGStateGAME", "CKdGStateLOADING", "CKdGStateINTRO",
                            "CKdGStateRESULTS", "CZephGameState_GS_PAUSE", "CKdGStateRESTART",
                            "CKdGStateMENU"));

    CKDGame* game = Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game, CZephApplication::Instance()->GetGame());
    EXPECT_EQ(CKDApplication::GetKDGame(), game) << "kept";
    // The table is indexed by the state's number. Type indices are compared and not casts, so a
    // class derived from the expected one would fail too.
    const std::type_index classes[GS_NR_STATES] = {typeid(CZephGameState_GS_NONE),  typeid(CKdGStateLOADING),
                                                   typeid(CKdGStateINTRO),          typeid(CKdGStateGAME),
                                                   typeid(CKdGStateRESULTS),        typeid(CKdGStateMENU),
                                                   typeid(CZephGameState_GS_PAUSE), typeid(CKdGStateRESTART)};
    for (int state = 0; state < GS_NR_STATES; ++state)
    {
        // Through a reference to a polymorphic object typeid gives the class of the object itself,
        // not the declared base.
        const CZephGameState& object = *game->GetState(state);
        EXPECT_EQ(std::type_index(typeid(object)), classes[state]) << state;
    }
    for (const int state : {GS_INTRO, GS_MENU, GS_PAUSE, GS_RESTART})
        EXPECT_FALSE(game->GetState(state)->DoUseFade()) << state;

    EXPECT_THAT(game->m_PreloadActorFiles,
                ElementsAre("spiderg.act", "spidery.act", "spiderr.act", "batg.act", "baty.act", "batr.act",
                            "ghostg.act", "ghosty.act", "ghostr.act"));
    // One number past the last state and one before the first: both ends of the range are refused.
    for (const int state : {GS_NR_STATES, -1})
        EXPECT_WEXASSERT(game->CreateGameState(state, "GS_X"), "false");
    // The hero's target marker loads its bitmaps.
    m_Game.WriteFile("Bitmaps/crosshair.bmp", zeph_engine_test::BitmapFile(8, 8, {0, 255, 0}));
    m_Game.WriteFile("Bitmaps/crosshair_a.bmp", zeph_engine_test::BitmapFile(8, 8, {255, 255, 255}));
    kd_hero_test::WriteGlowBitmaps(m_Game);
    // The hero's cut scene draws its text in the current sub level's world.
    ZephMakeSubLevelCurrentForTests(EnterBoxRoom());
    // Without a test factory the game makes its own hero. The viewer's factory is put back right
    // after the call, before any check, so that later players are made as the other tests expect.
    CKDGame::SetPlayerFactoryForTests(nullptr);
    std::unique_ptr<CZephGO> player(game->CreatePlayer());
    CKDGame::SetPlayerFactoryForTests(&KdMakeViewerPlayer);
    EXPECT_NE(dynamic_cast<CKDPlayer*>(player.get()), nullptr);
    // The hero goes before the sub level is released, since its cut scene is tied to the world of
    // that sub level.
    player.reset();
    game->SetCurrentSubLevel(CZephGame::SubLevelPointer());
    const std::unique_ptr<CZephSubLevelSettings> settings(game->CreateSubLevelSettings("SubLevel1_1"));
    const CZephSubLevelSettings& record = *settings;
    EXPECT_EQ(std::type_index(typeid(record)), std::type_index(typeid(CKdSubLevelSettings)));

    auto* application = dynamic_cast<CKDApplication*>(CZephApplication::Instance());
    ASSERT_NE(application, nullptr);
    EXPECT_NE(application->GetKDInput(), nullptr);
}

// An application whose input was never made fails the input's assertion.
TEST_F(CKdGameTest, WithoutItsInputTheApplicationFailsTheInputsAssertion)
{
    // The application is made directly and not through Instance(), so nothing has given it an
    // input. As the condition reads, the missing member alone decides it, and its second half is
    // not evaluated.
    const CKDApplication application("kadro");
    EXPECT_WEXASSERT(application.GetKDInput(),
                     "(m_Input != 0) && (CZephApplication::Instance().GetInput()!= 0)");
}

TEST_F(CKdGameTest, TheIntroIsFinishedAtOnceAndDrawsNoFrame)
{
    StartGame();
    if (IsSkipped())
        return;
    const int frames = m_Host->GetFrameCount();
    Game()->PlayIntro();
    // PlayIntro has already returned here. The state is still the intro, so playing it does not
    // move the game on to another state by itself.
    EXPECT_EQ(Game()->GetCurrentState(), GS_INTRO);
    EXPECT_EQ(m_Host->GetFrameCount(), frames);
}

TEST_F(CKdGameTest, TheResourceFoldersComeFromTheDefaultSettingsFileWhenTheApplicationIsMade)
{
    struct SCase
    {
        const char* m_Ini;
        std::vector<std::string> m_Paths; // the seven folders, then the voices folder
    };
    // The first case has an empty file and shows all the defaults. The second sets three folders
    // and shows that each of the others keeps its default beside them.
    const std::vector<SCase> cases = {
        {"",
         {".\\Sounds", ".\\SoundsLow", ".\\Bitmaps", ".\\Actors", ".\\Levels", ".\\Settings",
          ".\\ScreenShots", ".\\VoiceNL"}},
        {"[Folders]\nBitmapFolder=.\\Pics\nSoundsFolder=.\\Noise\nVoicesFolder=.\\VoiceEN\n",
         {".\\Noise", ".\\SoundsLow", ".\\Pics", ".\\Actors", ".\\Levels", ".\\Settings", ".\\ScreenShots",
          ".\\VoiceEN"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Ini);
        // The folders are global objects that keep their paths from one case to the next, so each
        // case begins a new run. The voices folder is held by the game's class and has a reset of
        // its own.
        RestartRun();
        CKDGame::ResetVoicesFolderForTests();
        m_Game.WriteFile("VEDUZUV.INI", test.m_Ini);
        EXPECT_EQ(ZEPH_BITMAPS_FOLDER.GetPath(), ".\\Bitmaps") << "the default until the application is made";
        CWexTraceCapture capture;
        // Called for its effect: the first call makes the application, which reads the settings
        // file. The file must therefore be written, and the capture started, before this line.
        CZephApplication::Instance();
        const std::vector<std::string> paths = {
            ZEPH_SOUNDS_FOLDER.GetPath(),      ZEPH_SOUNDS_LOW_FOLDER.GetPath(),
            ZEPH_BITMAPS_FOLDER.GetPath(),     ZEPH_ACTORS_FOLDER.GetPath(),
            ZEPH_LEVELS_FOLDER.GetPath(),      ZEPH_SETTINGS_FOLDER.GetPath(),
            ZEPH_SCREENSHOTS_FOLDER.GetPath(), CKDGame::GetVoicesFolderObject().GetPath()};
        EXPECT_EQ(paths, test.m_Paths);
        // The trace puts another ".\" before the path, so the path ".\Sounds" is traced as
        // ".\.\Sounds".
        const std::vector<std::string> traced = {"SoundsFolder = .\\" + test.m_Paths[0] + "\n",
                                                 "BitmapsFolder = .\\" + test.m_Paths[2] + "\n",
                                                 "ScreenShotsFolder = .\\.\\ScreenShots\n"};
        EXPECT_THAT(capture.Lines(), IsSupersetOf(traced));
        // The key in the file is "BitmapFolder", while the trace says "BitmapsFolder". With the
        // empty file the default is written too, so the key exists afterwards in both cases.
        EXPECT_EQ(IniValue(m_Game, "VEDUZUV.INI", "Folders", "BitmapFolder"), test.m_Paths[2])
            << "written back";
        // The application is a single instance; it must be freed here or the next case would get
        // this one back and never read its own file.
        CZephApplication::FreeInstance(*CZephApplication::Instance());
    }
}

// The game's registered names in the order of their definition, which is the order of
// their registration.
const std::vector<const CWexFileName*>& GameFileNames()
{
    // There are 18 bitmaps and one sound. The three coronas share one alpha bitmap, while the
    // shadow and each super shot picture have their own directly before them.
    static const std::vector<const CWexFileName*> names = {
        &BITMAP_CORONA_ALPHA,       &BITMAP_CORONA_YELLOW, &BITMAP_CORONA_RED,         &BITMAP_CORONA_BLUE,
        &BITMAP_SHADOW_ALPHA,       &BITMAP_SHADOW,        &BITMAP_SUPER_SHOT_0_ALPHA, &BITMAP_SUPER_SHOT_0,
        &BITMAP_SUPER_SHOT_1_ALPHA, &BITMAP_SUPER_SHOT_1,  &BITMAP_SUPER_SHOT_2_ALPHA, &BITMAP_SUPER_SHOT_2,
        &BITMAP_SUPER_SHOT_3_ALPHA, &BITMAP_SUPER_SHOT_3,  &BITMAP_SUPER_SHOT_4_ALPHA, &BITMAP_SUPER_SHOT_4,
        &BITMAP_SUPER_SHOT_5_ALPHA, &BITMAP_SUPER_SHOT_5,  &SOUND_SUPER_SHOT};
    return names;
}

TEST_F(CKdGameTest, TheGameRegistersItsBitmapsAlphaFirstAndItsSoundLast)
{
    std::vector<std::string> names;
    for (const CWexFileName* name : GameFileNames())
        names.push_back(name->GetName());
    EXPECT_THAT(names,
                ElementsAre("Corona_a.bmp", "Corona_yel2.bmp", "Corona_red.bmp", "Corona_blue2.bmp",
                            "Kdsdw_a.bmp", "Kdsdw.bmp", "sshlo0_A.bmp", "sshlo0.bmp", "sshlo1_A.bmp",
                            "sshlo1.bmp", "sshlo2_A.bmp", "sshlo2.bmp", "sshlo3_A.bmp", "sshlo3.bmp",
                            "sshlo4_A.bmp", "sshlo4.bmp", "sshlo5_A.bmp", "sshlo5.bmp", "kdshoot6.wav"));
    EXPECT_EQ(&SOUND_SUPER_SHOT.GetFolder(), &ZEPH_SOUNDS_FOLDER);
    // The name before the current one, whatever its kind, so that a colour bitmap can be checked
    // against the alpha bitmap registered just ahead of it.
    const CWexFileName* previous = nullptr;
    for (const CWexFileName* name : GameFileNames())
    {
        SCOPED_TRACE(name->GetName());
        if (const auto* bitmap = dynamic_cast<const CZeph3DBitmapFileName*>(name))
        {
            EXPECT_EQ(&bitmap->GetFolder(), &ZEPH_BITMAPS_FOLDER);
            const CZephAlphaBitmapFileName* alpha = bitmap->GetAlphaBitmapFileName();
            // For Kdsdw.bmp the name before it is its alpha, Kdsdw_a.bmp. For Corona_red.bmp it is
            // Corona_yel2.bmp, so the shared corona alpha is accepted by name.
            EXPECT_TRUE(alpha == previous || alpha == &BITMAP_CORONA_ALPHA) << "the alpha twin comes first";
            EXPECT_FALSE(bitmap->GetHasColorKey());
            EXPECT_EQ(bitmap->GetColorKey(), 0);
            EXPECT_TRUE(bitmap->GetColorKeyIfPresent());
        }
        previous = name;
    }
}

TEST_F(CKdGameTest, AMissingRegisteredBitmapFailsTheStartUp)
{
    StartGame();
    if (IsSkipped())
        return;
    // No sound file is written below. With sound not allowed it does not add to the missing files,
    // and the expected count is the one bitmap.
    CZephSoundSystem::SetSoundAllowed(false);
    // The tests' file system starts without the program's static names: the game's
    // registered as at program start.
    CWexFileSystem* fileSystem = CWexFileSystem::GetInstance();
    for (const CWexFileName* name : GameFileNames())
    {
        // The list holds pointers to const, but registering a name takes one that may be changed.
        // Every name is registered, also the one whose file is held back.
        fileSystem->AddFileName(const_cast<CWexFileName*>(name));
        if (name != &BITMAP_CORONA_RED && dynamic_cast<const CZephBitmapFileName*>(name))
            m_Game.WriteFile(std::string("Bitmaps/") + name->GetName(),
                             zeph_engine_test::BitmapFile(4, 4, {9, 9, 9}));
    }
    // In the tests a failed assertion arrives as an exception, so the whole message with its count
    // can be compared. Going past the call without one is a failure in itself.
    try
    {
        CZephApplication::Instance()->InitializeMultimediaFiles();
        ADD_FAILURE() << "the start-up went on";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetMessage(),
                  "CZephApplication::InitializeMultimediaFiles(void): 1 file(s) were missing.");
    }
    // The assertion gives only the number of missing files; which one it was stands in the error
    // log.
    EXPECT_THAT(ErrorLog(), testing::HasSubstr("Error loading bitmapfile Corona_red.bmp"));
}

// These tests need the settings files but no running game: they make the game object directly,
// without StartGame.
class CKdTuningTest : public CZephTest
{
};

TEST_F(CKdTuningTest, TheSixPlayerValuesAreReadWithTheirDefaults)
{
    struct SCase
    {
        const char* m_Ini;
        std::vector<float> m_Values;
    };
    // The values stand in the order in which the members are listed in the check below: strafe,
    // backward, detection range, shortest and longest tap time, height factor. Without settings
    // only the two speeds differ from 0.
    const std::vector<SCase> cases = {
        {"", {25.0f, 1.6f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"[Player]\nStrafeSpeed=30\nWalkBackwardSpeed=2\nDetectionRange=12.5\nSJumpMinTapTime=0.1\n"
         "SJumpMaxTapTime=0.4\nSJumpHeightFactor=2.5\n",
         {30.0f, 2.0f, 12.5f, 0.1f, 0.4f, 2.5f}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Ini);
        // The settings files are read anew.
        CWexIniFileSystem::DeleteInstance();
        // The file must be written before the game object is made, because its constructor reads
        // the values. The old settings were dropped just above, or the second case would still see
        // the first one's.
        m_Game.WriteFile("Settings/GAME.INI", test.m_Ini);
        const CKDGame game;
        // The floats are compared exactly and not within a tolerance, so 0.1 in the file must
        // arrive as the very value of 0.1f.
        EXPECT_THAT(
            (std::vector<float>{game.m_StrafeSpeed, game.m_WalkBackwardSpeed, game.m_DetectionRange,
                                game.m_SJumpMinTapTime, game.m_SJumpMaxTapTime, game.m_SJumpHeightFactor}),
            ElementsAreArray(test.m_Values));
    }
}
} // namespace
} // namespace kd_game_test
