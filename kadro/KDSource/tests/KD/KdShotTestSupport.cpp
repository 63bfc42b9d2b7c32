/*
 * Fills the game folder with the small pictures and silent sounds of shots and explosions, and
 * drives the room's objects by hand on the fixture's clock. The settings of hero and enemy
 * projectiles outlive a single test, so they are reset both before and after each one. FlyOut is
 * built on Frame, which moves the clock and then calls the objects; AddTarget puts up something to
 * hit.
 */
#include "KdShotTest.h"

#include "KdEnemyDouble.h"
#include "KdEnemyProjectiles.h"
#include "KdHeroShots.h"
#include "KdWeaponProjectile.h"

#include "WaveWriter.h"
#include "ZephActor.h"

#include "crt/Rand.h"

#include <cstdio>

namespace kd_shot_test
{
namespace
{
// The format must take exactly one int, and both ends are included: "Spark_%02d.bmp" from 1 to 4
// writes Spark_01.bmp to Spark_04.bmp.
void WriteNumbered(testing_support::TempGameFolder& a_Game, const char* a_Format, int a_First, int a_Last,
                   zeph_engine_test::SColor a_Color)
{
    for (int number = a_First; number <= a_Last; ++number)
    {
        char name[64];
        std::snprintf(name, sizeof(name), a_Format, number);
        a_Game.WriteFile(std::string("Bitmaps/") + name, zeph_engine_test::BitmapFile(4, 4, a_Color));
    }
}
} // namespace

void CKdShotTest::SetUp()
{
    CKdHeroTest::SetUp();
    CKdHeroShot::ResetSettingsForTests();
    CKdEnemyProjectile::ResetSettingsForTests();
    // A fixed seed makes the random choices repeat from run to run.
    crt::srand(1);
    if (IsSkipped())
        return;
    constexpr zeph_engine_test::SColor COLOUR{250, 200, 40};
    constexpr zeph_engine_test::SColor ALPHA{200, 200, 200};
    WriteNumbered(m_Game, "Spark_%02d.bmp", 1, 4, COLOUR);
    WriteNumbered(m_Game, "Spark_a_%02d.bmp", 1, 4, ALPHA);
    WriteNumbered(m_Game, "psht%d.bmp", 0, 5, COLOUR);
    WriteNumbered(m_Game, "psht%d_a.bmp", 0, 5, ALPHA);
    WriteNumbered(m_Game, "sshlo%d.bmp", 0, 5, COLOUR);
    WriteNumbered(m_Game, "sshlo%d_A.bmp", 0, 5, ALPHA);
    WriteNumbered(m_Game, "bn%d.bmp", 0, 3, COLOUR);
    WriteNumbered(m_Game, "bn%da.bmp", 0, 3, ALPHA);
    WriteNumbered(m_Game, "snot%d.bmp", 0, 5, COLOUR);
    WriteNumbered(m_Game, "snot%d_a.bmp", 0, 5, ALPHA);
    for (const char* family : {"Explosie%02d.bmp", "Expl_sup%02d.bmp", "expl_gen%02d.bmp",
                               "expl_gen%02d_yel.bmp", "expl_gen%02d_Red.bmp"})
        WriteNumbered(m_Game, family, 1, 8, COLOUR);
    for (const char* family : {"Explosie%02d_a.bmp", "Expl_sup%02d_a.bmp", "expl_gen_A_%02d.bmp"})
        WriteNumbered(m_Game, family, 1, 8, ALPHA);
    for (const char* name : {"Ring.bmp", "Ring_a.bmp", "Electricwave.bmp", "Electricwave_a.bmp"})
        m_Game.WriteFile(std::string("Bitmaps/") + name, zeph_engine_test::BitmapFile(4, 4, ALPHA));
    for (const char* sound :
         {"kdshoot1.wav", "kdshoot2.wav", "kdshoot3.wav", "kdshoot4.wav", "kdshoot5.wav", "kdshoot6.wav"})
    {
        // 4410 zero bytes are 2205 samples of 16 bits, a tenth of a second of silence at 22050 Hz.
        const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 2205));
        m_Game.WriteFile(std::string("Sounds/") + sound, std::string(wave.begin(), wave.end()));
    }
}

void CKdShotTest::TearDown()
{
    CKdHeroShot::ResetSettingsForTests();
    CKdEnemyProjectile::ResetSettingsForTests();
    CKdHeroTest::TearDown();
}

void CKdShotTest::Frame(int a_Step)
{
    // The clock moves first, so the objects are given the time at the end of the step.
    Now() += static_cast<DWORD>(a_Step);
    // The loop runs over a copy of the room's list. An object added during a frame call, such as
    // an explosion, does not disturb it and gets its first call in the next frame.
    for (CZephGO* object : Objects<CZephGO>())
        if (object->GetEnabled() && !object->GetScheduledForDestroy())
            object->OnFrameCall(static_cast<int>(Now()), a_Step);
}

void CKdShotTest::FlyOut(CKdWeaponProjectile& a_Projectile, int a_Step, int a_Limit)
{
    // Reaching the limit is not reported, so a test has to check for itself that the projectile
    // went. With steps of 20 ms the default limit allows 500 frames.
    for (int ms = 0; ms < a_Limit && !a_Projectile.GetScheduledForDestroy(); ms += a_Step)
        Frame(a_Step);
}

CZephActor* CKdShotTest::AddTarget(const kyVec3d& a_Centre, bool a_Destroyable)
{
    CKdEnemyDouble* target = AddEnemy(a_Centre);
    const kyVec3d centre = target->GetCenter();
    const kyVec3d position = target->GetPosition();
    // A figure's centre need not be its position, so the position is moved by the gap between the
    // two centres: a centre 10 too high lowers it by 10.
    target->SetPosition({position.X + a_Centre.X - centre.X, position.Y + a_Centre.Y - centre.Y,
                         position.Z + a_Centre.Z - centre.Z});
    target->SetDestroyable(a_Destroyable);
    return target;
}
} // namespace kd_shot_test
