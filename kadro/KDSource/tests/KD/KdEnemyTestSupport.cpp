/*
 * Builds the room in which the enemy tests run and moves its time forward by hand. SetUp writes
 * the plant's actor, sounds and shot bitmaps, loads the sounds from those files and then adds the
 * hero. Tests next make entity records, which the fixture keeps in lists, turn them into enemies
 * and enter these into the sub level. Frame advances the shared clock and calls the objects,
 * leaving the hero out. Counters shared by the enemies are reset before and after a test, so that
 * no test sees the leftovers of another.
 */
#include "KdEnemyTest.h"

#include "KdEnemy.h"
#include "KdEnemyProjectiles.h"
#include "KdHeroShots.h"
#include "KDPlayer.h"

#include "ActorFiles.h"
#include "WaveWriter.h"
#include "WexIniFileSystem.h"
#include "WexTest.h"
#include "ZephSoundDefMgr.h"
#include "ZephSoundSystem.h"
#include "ZephWayPoint.h"
#include "ZephWayPointSystem.h"

#include "crt/Rand.h"

#include <cstdio>

namespace kd_enemy_test
{
CCommandRecorder::CCommandRecorder(const std::string& a_WexName)
    : CZephGO(CZephGO::MakeNumberedName("Recorder"))
{
    SetWexName(a_WexName);
    SetEnabled(true);
}

bool CCommandRecorder::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                   const CWSArgs& a_Arguments)
{
    // Recorded before the base class handles it, so a command the base does not know is kept too.
    m_Commands.push_back(a_Command);
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CKdEnemyTest::SetUp()
{
    CKdEnemyEffectTest::SetUp();
    CKdEnemy::ResetForTests();
    CKdEnemyProjectile::ResetSettingsForTests();
    crt::srand(1);
    // The base set-up may skip the test. Nothing below is then made and m_Hero stays null.
    if (IsSkipped())
        return;
    m_Game.WriteFile("Actors/plant.act", actorfiles::WriteActor(actorfiles::EnemyActor(
                                             "FEP BIP01 PONYTAIL22", {"idle0", "idle1", "idle2", "idle3",
                                                                      "hit", "death", "shoot1"})));
    for (int number = 1; number <= 6; ++number)
    {
        // 4410 bytes are 2205 samples of 16 bits, a tenth of a second at 22050 Hz.
        const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 2205));
        m_Game.WriteFile("Sounds/Plant" + std::to_string(number) + ".wav",
                         std::string(wave.begin(), wave.end()));
    }
    char name[32];
    for (int number = 0; number <= 5; ++number)
        for (const char* format : {"snot%d.bmp", "snot%d_a.bmp"})
        {
            std::snprintf(name, sizeof(name), format, number);
            m_Game.WriteFile(std::string("Bitmaps/") + name,
                             zeph_engine_test::BitmapFile(4, 4, {90, 200, 60}));
        }
    // Comes after the files are written, since loading reads them.
    for (int number = 1; number <= 6; ++number)
        LoadSound("Plant" + std::to_string(number) + ".wav");
    m_Hero = AddHero(HERO_AT, 9.0f);
    // One frame of its own puts the hero's body where the hero stands.
    RunFrames(*m_Hero, 1);
}

void CKdEnemyTest::TearDown()
{
    CKdEnemyEffectTest::TearDown();
    // Reset only after the base has torn down, because attack states count down when they are
    // destroyed and could change the counter again.
    CKdEnemy::ResetForTests();
    CKdEnemyProjectile::ResetSettingsForTests();
}

void CKdEnemyTest::WritePlantIni(const std::string& a_Text)
{
    m_Game.WriteFile(PLANT_INI, a_Text);
    // Drops the settings already read. Plants made before this call keep their old values.
    CWexIniFileSystem::DeleteInstance();
}

SKdStandingEnemyEntity& CKdEnemyTest::Entity(int a_Type, const kyVec3d& a_Origin, const char* a_Name)
{
    // A std::list does not move its elements when it grows, so references handed out earlier stay
    // valid.
    m_Entities.push_back({a_Origin, a_Name, nullptr, 3.0f, 1, 0.0f, a_Type});
    return m_Entities.back();
}

SKdMovingEnemyEntity& CKdEnemyTest::MovingEntity(int a_Type, int a_SubType, float a_X, float a_Z)
{
    CZephWayPointSystem* system = m_SubLevel->GetWayPointSystem();
    // The number of way points so far makes the name unique: with four present the new one is
    // "Start4" with id 4. Way point, path point and enemy record share this name and place. The
    // string lives in a list so that its c_str() stays valid.
    m_Names.push_back("Start" + std::to_string(system->GetNumberOfWayPoints()));
    system->AddWayPoint(new CZephWayPoint(m_SubLevel->GetKyrrexWorld(), a_X, FLOOR_Y, a_Z, m_Names.back(),
                                          CZephWayPointId(system->GetNumberOfWayPoints()), system));
    SZephPathPointEntity point{};
    point.m_Origin = {a_X, FLOOR_Y, a_Z};
    point.m_Name = m_Names.back().c_str();
    m_PathPoints.push_back(point);
    m_MovingEntities.push_back({{a_X, FLOOR_Y, a_Z},
                                m_Names.back().c_str(),
                                nullptr,
                                &m_PathPoints.back(),
                                0,
                                3.0f,
                                1,
                                0.0f,
                                a_Type,
                                a_SubType});
    return m_MovingEntities.back();
}

void CKdEnemyTest::LoadSound(const std::string& a_Name)
{
    if (CZephSoundSystem* sounds = CZephEngine::Instance()->GetSoundSystem())
        sounds->GetSoundDefMgr().GetOrCreateSoundDef(a_Name);
}

void CKdEnemyTest::Enter(CKdEnemy& a_Enemy)
{
    m_SubLevel->AddGameObject(&a_Enemy);
    MeasureNearCamera(a_Enemy);
}

void CKdEnemyTest::Frame(int a_Step)
{
    Now() += static_cast<DWORD>(a_Step);
    // Frame calls can add objects, such as shots, so the loop runs over a copy of the list.
    // Objects added now get their first call in the next frame.
    std::vector<CZephGO*> objects;
    for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
        if (node->m_Object != m_Hero)
            objects.push_back(node->m_Object);
    for (CZephGO* object : objects)
        if (object->GetEnabled() && !object->GetScheduledForDestroy())
            object->OnFrameCall(static_cast<int>(Now()), a_Step);
}

void CKdEnemyTest::Frames(int a_Count, int a_Step)
{
    for (int frame = 0; frame < a_Count; ++frame)
        Frame(a_Step);
}

int CKdEnemyTest::CountInErrorLog(const std::string& a_Text) const
{
    const std::string log = ErrorLog();
    int count = 0;
    for (size_t at = log.find(a_Text); at != std::string::npos; at = log.find(a_Text, at + 1))
        ++count;
    return count;
}
} // namespace kd_enemy_test
