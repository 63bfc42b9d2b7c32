// The game state GAME: its frame information, its fade times, its frames over the game's
// current sub level, and, end to end on the headless host, the lit room of a level after
// the fade-in (saved as a PNG file to look at) with the viewer player walking it.
#include "KdGStateGAME.h"
#include "KdFrameInfo.h"
#include "KdGameTest.h"
#include "KdHeroTest.h"
#include "KDPlayer.h"
#include "KdViewerPlayer.h"

#include "ZephClock.h"
#include "ZephPlayer.h"
#include "ZephScreenShot.h"

#include "dinput/DirectInput.h"
#include "ActorFiles.h"
#include "PathPoints.h"
#include "WorldFiles.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <set>
#include <thread>

namespace kd_game_test
{
namespace
{
// The stamps are passed in by hand, so no clock is involved. Frame time and render time both run
// to the frame's end: 1040 - 1000 = 40 and 1040 - 1030 = 10.
TEST(KdFrameInfoTest, TheFirstFrameStartsThePeriodAndEveryThreeSecondsGiveTheFramesPerSecond)
{
    CKdFrameInfo info;
    info.StartFrame(1000);
    info.StartRender(1030);
    info.EndFrame(1040);
    EXPECT_EQ(info.GetFrameTime(), 40);
    EXPECT_EQ(info.GetRenderTime(), 10);
    EXPECT_FLOAT_EQ(info.GetFramesPerSecond(), 0.0f) << "the period only starts";

    // 40 ms frames: the 75th after the start ends the period at 3 seconds.
    DWORD now = 1040;
    // The period began at 1040. These 74 frames reach 4000, only 2960 ms later, so the rate is
    // still 0; the next one makes it 3000 ms, and 75 frames in 3 seconds are 25.
    for (int frame = 1; frame < 75; ++frame)
        info.EndFrame(now += 40);
    EXPECT_FLOAT_EQ(info.GetFramesPerSecond(), 0.0f);
    info.EndFrame(now += 40);
    EXPECT_FLOAT_EQ(info.GetFramesPerSecond(), 25.0f);
    // The next period: 10 frames of 400 ms, 4 seconds.
    for (int frame = 0; frame < 10; ++frame)
        info.EndFrame(now += 400);
    // At a steady 400 ms the rate does not depend on which frame closes the period: 3 seconds are
    // first passed at the eighth frame, and 8 / 3.2 is 2.5 just as 10 / 4 is.
    EXPECT_FLOAT_EQ(info.GetFramesPerSecond(), 2.5f);
}

TEST(KdFrameInfoTest, TimesFollowTheTimerThroughItsWrapAndAStampNotTakenCountsZero)
{
    CKdFrameInfo info;
    // This end has no start stamp, so it measures nothing, but it does begin the rate's period at
    // 0xFFFFF000.
    info.EndFrame(0xFFFFF000u);
    EXPECT_EQ(info.GetFrameTime(), 0) << "no stamps";
    info.StartFrame(0xFFFFFFF0u);
    info.EndFrame(0x10u);
    // Unsigned subtraction carries the difference across the wrap: from 0xFFFFFFF0 to 0x10 are
    // 0x20, or 32 ms. In the same way the period from 0xFFFFF000 lasts 0x1010, or 4112 ms, with
    // one frame in it.
    EXPECT_EQ(info.GetFrameTime(), 0x20);
    EXPECT_EQ(info.GetRenderTime(), 0) << "no render stamp";
    EXPECT_FLOAT_EQ(info.GetFramesPerSecond(), 1.0f / 4.112f) << "one frame in a period across the wrap";
}

TEST(KdFrameInfoTest, AMessageStays25SecondsFromItsFirstUpdateAndTheSameTextDoesNotRestartIt)
{
    CKdFrameInfo info;
    // An empty text is refused, and an update without a message leaves it empty.
    EXPECT_FALSE(info.TakeMessage(""));
    info.UpdateMessage(500);
    EXPECT_EQ(info.GetMessage(), "");

    ASSERT_TRUE(info.TakeMessage("Frame calling is OFF"));
    // The life counts from this update and not from TakeMessage, and the one at 20000 does not
    // extend it. The limit is inclusive: at 26000, exactly 25000 ms on, the text still stands, and
    // at 26001 it is gone.
    info.UpdateMessage(1000);
    info.UpdateMessage(20000);
    EXPECT_FALSE(info.TakeMessage("Frame calling is OFF")) << "shown already";
    info.UpdateMessage(26000);
    EXPECT_EQ(info.GetMessage(), "Frame calling is OFF");
    info.UpdateMessage(26001);
    EXPECT_EQ(info.GetMessage(), "") << "25 seconds after the first update";

    EXPECT_TRUE(info.TakeMessage("Frame calling is OFF")) << "once gone, the text comes again";
    // A different text replaces the waiting one at once, without waiting for its life to end.
    EXPECT_TRUE(info.TakeMessage("Frame calling is ON"));
    // From 0xFFFFFFFF to 24999 are exactly 25000 ms, the last moment at which the text is still
    // shown.
    info.UpdateMessage(0xFFFFFFFFu);
    info.UpdateMessage(24999);
    EXPECT_EQ(info.GetMessage(), "Frame calling is ON") << "the life runs across the timer's wrap";
}

// The tests share a pattern: StartLevel brings up the game with its one level, SetCurrentState
// enters GAME and runs its fade-in, and each HandleCurrentState after that is one frame.
class KdGStateGAMETest : public CKdGameTest
{
protected:
    // Level1_1 of the level structure, the box room with a start on its floor, current and
    // entered as at the start of a run, behind the loading screen.
    void StartLevel(const std::string& a_DefaultIni = std::string())
    {
        worldfiles::World world = worldfiles::BoxRoom();
        // The room's entities are replaced by a worldspawn, the type definition that declares the
        // PlayerStart fields, and one PlayerStart that uses them. The start has angle 0, which the
        // walking test relies on for its direction.
        world.EntData = worldfiles::WriteEntities(
            {{{"classname", "worldspawn"}},
             worldfiles::Typedef(
                 "PlayerStart",
                 {{"origin", "point"}, {"spawnflags", "int"}, {"angle", "float"}, {"Version1011", "int"}}),
             {{"classname", "PlayerStart"},
              {"origin", "0 -128 112"},
              {"spawnflags", "0"},
              {"angle", "0"},
              {"Version1011", "1011"}}});
        m_Game.WriteFile("Levels/Level1_1.bsp", worldfiles::WriteWorld(world));
        // The settings and the world file are put in place before the game starts, and the level
        // structure is set up last. A test that needs further files has to write them before it
        // calls StartLevel.
        m_DefaultIni = a_DefaultIni;
        StartGame("[General]\nNrLevels=1\n[Level1]\nNrSubLevels=1\n");
        // The same check is needed again in each caller, because a return from here does not end
        // the test.
        if (IsSkipped())
            return;
        CZephApplication::Instance()->InitializeLevelStructure();
    }

    CKdGStateGAME* State() const { return dynamic_cast<CKdGStateGAME*>(Game()->GetState(GS_GAME)); }

    // The presented frame as a PNG file beside the test program, in the build folder.
    static std::filesystem::path SaveFrame(const host::HeadlessHost::Frame& a_Frame,
                                           const std::string& a_Name)
    {
        // The link gives the path of the running program, so the picture lands beside it whatever
        // the working directory is.
        const std::filesystem::path path =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / a_Name;
        // A failed write is recorded and the path is still returned. The fatal ASSERT form cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(zeph_testing::WriteFramePng(a_Frame, path)) << path;
        return path;
    }
};

TEST_F(KdGStateGAMETest, AfterTheFadeInTheRoomOfTheLevelIsLitOnTheScreen)
{
    StartLevel();
    if (IsSkipped())
        return;
    CKDGame* game = Game();
    ASSERT_NE(game->GetCurrentSubLevel()->GetPlayer(), nullptr) << "the level's player";
    game->SetCurrentState(GS_GAME);
    CKdGStateGAME* state = State();
    ASSERT_NE(state, nullptr);
    // The fade-in has already finished inside SetCurrentState, so the frame handled below is drawn
    // at full brightness.
    EXPECT_EQ(state->GetFadeState(), CZephGameState::FADE_IS_IN);
    EXPECT_EQ(state->GetSubLevel().Get(), game->GetCurrentSubLevel().Get());
    game->HandleCurrentState();

    const host::HeadlessHost::Frame& frame = m_Host->GetLastFrame();
    ASSERT_EQ(frame.Width, 640);
    ASSERT_EQ(frame.Height, 480);
    const std::filesystem::path path = SaveFrame(frame, "gs-game-lit.png");
    size_t lit = 0;
    std::set<uint32_t> colours;
    // The top byte is masked off since it holds no colour. A pixel is lit if one channel exceeds 8
    // of 255, which keeps near black out; of the 640 * 480 = 307200 pixels at least 153600 must
    // pass.
    for (const uint32_t pixel : frame.Pixels)
    {
        const uint32_t rgb = pixel & 0xFFFFFF;
        colours.insert(rgb);
        if (((rgb >> 16) & 0xFF) > 8 || ((rgb >> 8) & 0xFF) > 8 || (rgb & 0xFF) > 8)
            ++lit;
    }
    EXPECT_GE(lit * 2, frame.Pixels.size()) << "at least half of the screen is lit: " << path;
    EXPECT_GT(colours.size(), 8u) << "the shading varies: " << path;
}

// The hero's level: over the world the HUD's icons and, once faded in, the cut scene's
// black bars.
TEST_F(KdGStateGAMETest, OverTheHerosWorldTheHUDAndTheCutScenesBarsAreDrawn)
{
    m_Game.WriteFile("Actors/Kadro.act", actorfiles::WriteActor(actorfiles::HeroActor()));
    m_Game.WriteFile("Bitmaps/crosshair.bmp", zeph_engine_test::BitmapFile(8, 8, {0, 255, 0}));
    m_Game.WriteFile("Bitmaps/crosshair_a.bmp", zeph_engine_test::BitmapFile(8, 8, {255, 255, 255}));
    m_Game.WriteFile("Bitmaps/KdSdw.bmp", zeph_engine_test::BitmapFile(8, 8, {40, 40, 40}));
    m_Game.WriteFile("Bitmaps/KdSdw_a.bmp", zeph_engine_test::BitmapFile(8, 8, {128, 128, 128}));
    kd_hero_test::WriteGlowBitmaps(m_Game);
    // Without a test factory the game makes its own player, the hero. The factory is static and
    // outlives this test, so the viewer player is put back right after the start and before the
    // skip check can return.
    CKDGame::SetPlayerFactoryForTests(nullptr);
    StartLevel("[GS_GAME]\nFadeInTime=0\nFadeOutTime=0\n");
    CKDGame::SetPlayerFactoryForTests(&KdMakeViewerPlayer);
    if (IsSkipped())
        return;
    CKDGame* game = Game();
    auto* hero = dynamic_cast<CKDPlayer*>(game->GetCurrentSubLevel()->GetPlayer());
    ASSERT_NE(hero, nullptr);
    game->SetCurrentState(GS_GAME);
    game->HandleCurrentState();
    // The icons' yellow, as the 16-bit screen keeps it.
    const auto isHudIcon = [](uint32_t a_Pixel)
    { return ((a_Pixel >> 16) & 0xFF) > 200 && ((a_Pixel >> 8) & 0xFF) > 180 && (a_Pixel & 0xFF) < 80; };
    const host::HeadlessHost::Frame& frame = m_Host->GetLastFrame();
    EXPECT_TRUE(std::any_of(frame.Pixels.begin(), frame.Pixels.end(), isHudIcon))
        << "the HUD's icons: " << SaveFrame(frame, "gs-game-hero-hud.png");

    hero->GetCutScene().Start(0.1f);
    // The phase advances with the real clock, hence the short sleeps. The limit of 200 frames
    // keeps a scene that does not open from hanging the test; the phase check below then reports
    // it.
    for (int frames = 0; frames < 200 && hero->GetCutScene().GetPhase() != CKdCutScene::PHASE_SHOWN; ++frames)
    {
        game->HandleCurrentState();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more frame is run after the phase has changed, so that the picture examined was drawn
    // entirely in that phase.
    game->HandleCurrentState();
    const host::HeadlessHost::Frame& scene = m_Host->GetLastFrame();
    const std::filesystem::path path = SaveFrame(scene, "gs-game-hero-cutscene.png");
    EXPECT_EQ(hero->GetCutScene().GetPhase(), CKdCutScene::PHASE_SHOWN);
    // The samples lie in the middle of the third row from the top and of the third from the
    // bottom: indices 640 * 2 + 320 = 1600 and 640 * 477 + 320 = 305600.
    EXPECT_EQ(scene.Pixels[scene.Width * 2 + scene.Width / 2] & 0xFFFFFF, 0u) << "the top bar: " << path;
    EXPECT_EQ(scene.Pixels[scene.Width * (scene.Height - 3) + scene.Width / 2] & 0xFFFFFF, 0u)
        << "the bottom bar: " << path;
    EXPECT_FALSE(std::any_of(scene.Pixels.begin(), scene.Pixels.end(), isHudIcon)) << "the HUD is blank: " << path;
}

TEST_F(KdGStateGAMETest, TheViewerPlayerWalksTheLevelInTheStatesFramesAlongMinusZ)
{
    StartLevel();
    if (IsSkipped())
        return;
    CKDGame* game = Game();
    game->SetCurrentState(GS_GAME);
    auto* player = dynamic_cast<CZephPlayer*>(game->GetCurrentSubLevel()->GetPlayer());
    ASSERT_NE(player, nullptr);
    // The start is kept as a copy, so it does not move along with the player.
    const kyVec3d start = player->GetPosition();
    m_Host->PostKey(DIK_UP, true);
    // The posted key takes effect when the devices are read. The key then counts as held during
    // the whole loop, and its release needs a second read.
    m_Window->ReadInputDevices();
    // The sub level's frame calls run on the game clock, on the system's timer.
    for (int frame = 0; frame < 500 && start.Z - player->GetPosition().Z < 24.0f; ++frame)
    {
        game->HandleCurrentState();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_Host->PostKey(DIK_UP, false);
    m_Window->ReadInputDevices();
    const kyVec3d end = player->GetPosition();
    EXPECT_GE(start.Z - end.Z, 24.0f) << "forward is along -z at heading 0";
    EXPECT_FLOAT_EQ(end.X, start.X);
    EXPECT_FLOAT_EQ(end.Y, start.Y) << "on the floor";
    EXPECT_EQ(player->GetMoveState(), PMS_WALKING);
}

TEST_F(KdGStateGAMETest, TheFadeTimesComeFromTheStatesSectionInSecondsWithinZeroToTen)
{
    // GS_A has fractions of a second, GS_B values beyond both ends, which become 10 and 0 seconds,
    // and GS_C a text that is no number. GS_C's bad or absent values and the section GS_GAME,
    // which is not written at all, give the default of 3 seconds.
    StartLevel("[GS_A]\nFadeInTime=1.5\nFadeOutTime=0.25\n[GS_B]\nFadeInTime=12\nFadeOutTime=-1\n"
               "[GS_C]\nFadeInTime=soon\n");
    if (IsSkipped())
        return;
    struct SCase
    {
        const char* m_Section;
        int m_FadeIn;
        int m_FadeOut;
    };
    // With a step of 0 reading the test clock does not move it, so exactly the 750 ms added below
    // pass between the two frames.
    Step() = 0;
    for (const SCase& test : {SCase{"GS_GAME", 3000, 3000}, SCase{"GS_A", 1500, 250}, SCase{"GS_B", 10000, 0},
                              SCase{"GS_C", 3000, 3000}})
    {
        SCOPED_TRACE(test.m_Section);
        // Each case builds its own state outside the game's list, as the section name is given to
        // the constructor.
        CKdGStateGAME state(Game(), GS_GAME, test.m_Section);
        state.Enter();
        // A fade runs its time from its first frame: 750 ms later the overlay shows what is left.
        for (const auto& [fading, time] : {std::pair{CZephGameState::FADE_IN, test.m_FadeIn},
                                           std::pair{CZephGameState::FADE_OUT, test.m_FadeOut}})
        {
            state.SetFadeState(fading);
            state.Handle();
            Now() += 750;
            state.Handle();
            // For 3000 ms three quarters are left, so the alpha is 191.25 fading in and 63.75
            // fading out. GS_A's fade-out of 250 ms is over by then and gives 255. The condition
            // also keeps the time of 0 from being a divisor.
            const float left = time > 750 ? 1.0f - 750.0f / static_cast<float>(time) : 0.0f;
            const float alpha = fading == CZephGameState::FADE_IN ? 255.0f * left : 255.0f * (1.0f - left);
            EXPECT_NEAR(state.GetFadeAlpha(), alpha, 0.5f) << fading;
        }
        state.Leave();
    }
}

TEST_F(KdGStateGAMETest, TheFirstFrameTakesTheSubLevelAndMeasuresLaterFramesOnly)
{
    StartLevel();
    if (IsSkipped())
        return;
    CKDGame* game = Game();
    // This state has not handled a first frame, the one that makes the frame record, so asking it
    // for a later frame must raise the assertion.
    CKdGStateGAME unused(game, GS_GAME, "GS_GAME");
    // A later frame needs the first.
    EXPECT_WEXASSERT(unused.DoHandle(false), "m_Info");
    game->SetCurrentState(GS_GAME);
    CKdGStateGAME* state = State();
    ASSERT_NE(state->GetFrameInfo(), nullptr);
    EXPECT_GT(state->GetFrameInfo()->GetFrameTime(), 0) << "the fade-in's frames after the first";

    // Re-entered: a fresh record, the current sub level taken again, nothing measured.
    state->Leave();
    state->Enter();
    // From here each reading of the clock adds 10 ms. The first frame after re-entry still shows
    // 0, which proves that it takes no measurement and not merely that no time passed.
    Step() = 10;
    state->Handle();
    ASSERT_NE(state->GetFrameInfo(), nullptr);
    EXPECT_EQ(state->GetFrameInfo()->GetFrameTime(), 0);
    EXPECT_EQ(state->GetSubLevel().Get(), game->GetCurrentSubLevel().Get());
    state->Handle();
    // Every reading of the test clock is 10 ms later: frame start, render start, frame end.
    EXPECT_GT(state->GetFrameInfo()->GetRenderTime(), 0);
    // The frame's start is read before the render's start, so the frame time must be the longer of
    // the two.
    EXPECT_GT(state->GetFrameInfo()->GetFrameTime(), state->GetFrameInfo()->GetRenderTime());
}

TEST_F(KdGStateGAMETest, WithFrameCallingOffTheObjectsStandStillButTheWorldIsDrawn)
{
    StartLevel();
    if (IsSkipped())
        return;
    CKDGame* game = Game();
    game->SetCurrentState(GS_GAME);
    const CZephGame::SubLevelPointer subLevel = game->GetCurrentSubLevel();
    // The value -1 marks a sub level whose objects have not been called yet. Ruling it out makes
    // sure that the unchanged time below means a halt and not a level that had yet to run.
    const int time = subLevel->GetTime();
    EXPECT_NE(time, -1) << "the fade-in's frames called the objects";

    CZephApplication::Instance()->SetFrameCalling(false);
    const int frames = m_Host->GetFrameCount();
    for (int frame = 0; frame < 3; ++frame)
        game->HandleCurrentState();
    EXPECT_EQ(subLevel->GetTime(), time) << "no frame call";
    // The count of presented frames still rises by three, so the state went on drawing while the
    // objects rested.
    EXPECT_EQ(m_Host->GetFrameCount(), frames + 3);
    // The switch belongs to the application, so it is turned on again. The checks above are
    // non-fatal, so this line is reached even if one of them fails.
    CZephApplication::Instance()->SetFrameCalling(true);
}

TEST_F(KdGStateGAMETest, TheOverlayTakesTheMainLoopsTextAndFeedsTheRatesUnlessTheConsoleIsOpen)
{
    StartLevel("[Debug]\nDebugPrintInfo=1\n");
    if (IsSkipped())
        return;
    CKDGame* game = Game();
    game->SetCurrentState(GS_GAME);
    CKdGStateGAME* state = State();
    const CZephGame::SubLevelPointer subLevel = game->GetCurrentSubLevel();
    // The fade-in's frames have already been counted, so both rates are emptied first. The window
    // must then be filled by the one frame and the four after it.
    subLevel->GetGameFrameRate().Reset("frames");
    subLevel->GetKyrrexFrameRate().Reset("render");

    // The text is handed over once: drawing the overlay moves it from the state to the frame
    // record and leaves the state's own copy empty.
    state->SetMessageText("Frame calling is OFF");
    game->HandleCurrentState();
    EXPECT_EQ(state->GetFrameInfo()->GetMessage(), "Frame calling is OFF");
    EXPECT_EQ(state->GetMessageText(), "") << "taken";
    for (int frame = 0; frame < 4; ++frame)
        game->HandleCurrentState();
    EXPECT_TRUE(subLevel->GetGameFrameRate().HasFullWindow()) << "five frames drawn with the overlay";
    EXPECT_TRUE(subLevel->GetKyrrexFrameRate().HasFullWindow());

    // With the console open the overlay is not drawn: its text stays and the rates rest.
    CZephConsole& console = CZephApplication::Instance()->GetConsole();
    console.Init();
    console.SetVisible(true);
    // Without this reset the full window from before would still give a rate, and a 0 could not
    // show that the frame was left out.
    subLevel->GetGameFrameRate().Reset("frames");
    state->SetMessageText("Frame calling is ON");
    game->HandleCurrentState();
    EXPECT_EQ(state->GetMessageText(), "Frame calling is ON");
    EXPECT_FLOAT_EQ(subLevel->GetGameFrameRate().GetCurrentFps(), 0.0f);
    EXPECT_GT(state->GetFrameInfo()->GetFrameTime(), 0) << "the frame is measured all the same";
    // The console belongs to the application too, so it is hidden and gives back its input before
    // the test ends.
    console.SetVisible(false);
    console.ReleaseInputHandle();
}
} // namespace
} // namespace kd_game_test
