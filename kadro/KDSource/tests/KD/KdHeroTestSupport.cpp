/*
 * Builds the world that the hero's tests run in and takes it down again. SetUp clears values kept
 * from earlier tests, sets the clock, fills the temporary game folder, starts the engine and
 * enters the room, in that order, because the files have to be there when the engine starts.
 * AddHero and AddEnemy then place actors in that room, and RunFrames moves the shared time and
 * calls the hero. TearDown lets go of the room before the base fixture ends and frees the
 * application last.
 */
#include "KdHeroTest.h"

#include "KdEnemyDouble.h"
#include "KDGame.h"
#include "KdHeroTuning.h"
#include "KdHeroTurning.h"
#include "KdHudTest.h"
#include "KdItemSettings.h"
#include "KDPlayer.h"
#include "KdShotCharge.h"
#include "KdTargetList.h"
#include "KdViewerPlayer.h"

#include "ActorFiles.h"
#include "RunFolder.h"
#include "WaveWriter.h"
#include "ZephActorSettings.h"
#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephClock.h"
#include "ZephGame.h"
#include "ZephTestApplication.h"
#include "ZephTestPlayer.h"

#include <filesystem>

namespace kd_hero_test
{
namespace
{
DWORD MODULE_Now = 10000;

// The game clock reads its time through this function, so time stands still until a test or
// RunFrames changes the variable.
DWORD TestTime()
{
    return MODULE_Now;
}
} // namespace

void WriteGlowBitmaps(const testing_support::TempGameFolder& a_Game)
{
    using zeph_engine_test::BitmapFile;
    for (const char* corona : {"Corona_yel2.bmp", "Corona_red.bmp", "Corona_blue2.bmp"})
        a_Game.WriteFile(std::string("Bitmaps/") + corona, BitmapFile(8, 8, {250, 220, 60}));
    a_Game.WriteFile("Bitmaps/Corona_a.bmp", BitmapFile(8, 8, {255, 255, 255}));
}

// Handed out by reference, so that a test can set the time as well as read it; RunFrames counts on
// from whatever is set.
DWORD& CKdHeroTest::Now()
{
    return MODULE_Now;
}

void CKdHeroTest::SetUp()
{
    CZephEngineTest::SetUp();
    // These values live outside the fixture and would carry over from the test before; the hero
    // tuning, for one, is read once and kept until it is reset.
    KdResetHeroTuningForTests();
    KdResetHeroTurningForTests();
    KdResetShotChargeForTests();
    KdResetItemSettingsForTests();
    CZephBoundingBox::ResetForTests();
    CZephActorSettings::ResetForTests();
    CKdTargetList::ResetForTests();
    MODULE_Now = 10000;
    ZephGetGameClock() = CZephClock(TestTime);
    using zeph_engine_test::BitmapFile;
    // A test that wants its own settings has to fill m_GameIni before this SetUp runs; later
    // changes to the string do not reach the file.
    m_Game.WriteFile("Settings/GAME.INI", m_GameIni);
    m_Game.WriteFile("Actors/Kadro.act", actorfiles::WriteActor(actorfiles::HeroActor()));
    m_Game.WriteFile("Actors/Figure.act", actorfiles::WriteActor(actorfiles::SampleActor()));
    m_Game.WriteFile("Bitmaps/crosshair.bmp", BitmapFile(8, 8, {0, 255, 0}));
    m_Game.WriteFile("Bitmaps/crosshair_a.bmp", BitmapFile(8, 8, {255, 255, 255}));
    for (const char* voice : {"Kdgen1.wav", "Kdgen2.wav", "KdGen3.wav", "KdGen7.wav"})
    {
        // One second of mono sound: 22050 samples of 16 bits take 2 * 22050 bytes.
        const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 22050));
        m_Game.WriteFile(std::string("VoiceNL/") + voice, std::string(wave.begin(), wave.end()));
    }
    WriteGlowBitmaps(m_Game);
    m_Game.WriteFile("Bitmaps/KdSdw.bmp", BitmapFile(8, 8, {40, 40, 40}));
    m_Game.WriteFile("Bitmaps/KdSdw_a.bmp", BitmapFile(8, 8, {128, 128, 128}));
    kd_hud_test::WriteHudFiles(m_Game);
    // The hero's voices play through the sound module.
    std::filesystem::copy_file(testing_support::RunFolderFile("dsound.so"), m_Game.HostPath("dsound.so"),
                               std::filesystem::copy_options::overwrite_existing);
    StartEngine();
    // Without an engine there is no room to enter; m_SubLevel stays null, which TearDown checks
    // for.
    if (m_Engine == nullptr)
        return;
    m_SubLevel = EnterBoxRoom();
    // As while a sub level loads, the hero is made in the game's current sub level.
    ZephMakeSubLevelCurrentForTests(m_SubLevel);
}

void CKdHeroTest::TearDown()
{
    // The game drops its pointer to the sub level before the sub level is exited. The application
    // is looked up first, as a failed start may have left none.
    if (CZephApplication::FindInstance())
        CZephApplication::Instance()->GetGame()->SetCurrentSubLevel(CZephGame::SubLevelPointer());
    if (m_SubLevel.IsNotNull())
    {
        m_SubLevel->Exit();
        m_SubLevel = nullptr;
    }
    CKdTargetList::ResetForTests();
    CZephActorSettings::ResetForTests();
    KdResetHeroTuningForTests();
    KdResetItemSettingsForTests();
    ZephResetGameClockForTests();
    CZephEngineTest::TearDown();
    if (CZephApplication* application = CZephApplication::FindInstance())
        CZephApplication::FreeInstance(*application);
}

CKdEnemyDouble* CKdHeroTest::AddEnemy(const kyVec3d& a_Position)
{
    auto* enemy = new CKdEnemyDouble(CZephGO::MakeNumberedName("Enemy"), "Figure.act");
    m_SubLevel->AddGameObject(enemy);
    enemy->SetPosition(a_Position);
    return enemy;
}

CKDPlayer* CKdHeroTest::AddHero(const kyVec3d& a_FloorPoint, float a_Heading)
{
    // The game's own hero takes the place of the viewer the room made from its start.
    ZephRemovePlayerForTests(*m_SubLevel);
    // With no factory set the game makes its own hero. The viewer factory is put back right after,
    // so that only this one call is affected.
    CKDGame::SetPlayerFactoryForTests(nullptr);
    auto* hero = dynamic_cast<CKDPlayer*>(CZephApplication::Instance()->GetGame()->CreatePlayer());
    CKDGame::SetPlayerFactoryForTests(&KdMakeViewerPlayer);
    hero->Init(CZephPlayer::GetRaisedPosition(a_FloorPoint), a_Heading);
    hero->SetEnabled(true);
    m_SubLevel->AddGameObject(hero);
    return hero;
}

void CKdHeroTest::RunFrames(CKDPlayer& a_Hero, int a_Count, int a_Step)
{
    for (int frame = 0; frame < a_Count; ++frame)
    {
        // The clock moves before the call, so the first 40 ms frame after SetUp sees 10040, not
        // 10000. A count of 0 leaves both clock and hero alone.
        MODULE_Now += static_cast<DWORD>(a_Step);
        a_Hero.OnFrameCall(static_cast<int>(MODULE_Now), a_Step);
    }
}
} // namespace kd_hero_test
