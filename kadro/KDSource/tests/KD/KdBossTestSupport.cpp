/*
 * Sets up what a boss under test needs in the game folder and reads back what it throws. The Write
 * functions put voices, bitmaps and settings files there, and AddMusic places a recorder in the
 * room for the boss's music commands. NewProjectiles goes through the room's projectiles, keeps
 * their names in m_Seen between calls and has ProjectileType turn each new one into its number.
 */
#include "KdBossTest.h"

#include "KDGame.h"

#include "WaveWriter.h"
#include "WexIniFileSystem.h"
#include "ZephEngine.h"
#include "ZephSoundDefMgr.h"
#include "ZephSoundSystem.h"

#include <cstdio>

namespace kd_boss_test
{
int ProjectileType(const CKdWeaponProjectile& a_Projectile)
{
    if (dynamic_cast<const CKdWeaponBone*>(&a_Projectile))
        return 1;
    if (dynamic_cast<const CKdWeaponMagma*>(&a_Projectile))
        return 5;
    if (dynamic_cast<const CKdWeaponSkull*>(&a_Projectile))
        return 10;
    return 0;
}

void CKdBossTest::WriteVoices(const std::vector<std::string>& a_Names)
{
    const std::string folder = CKDGame::GetVoicesFolder().GetPath();
    for (const std::string& name : a_Names)
    {
        // Two bytes for each of 22050 samples make one second of 16-bit mono sound.
        const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 22050));
        m_Game.WriteFile("VoiceNL/" + name, std::string(wave.begin(), wave.end()));
        // Without a sound system the file is still written and only the sound definition is left
        // out.
        if (CZephSoundSystem* sounds = CZephEngine::Instance()->GetSoundSystem())
            sounds->GetSoundDefMgr().GetOrCreateSoundDef(folder, name);
    }
}

void CKdBossTest::WriteFrames(const char* a_ColorFormat, const char* a_AlphaFormat)
{
    char name[32];
    for (int number = 0; number <= 3; ++number)
        for (const char* format : {a_ColorFormat, a_AlphaFormat})
        {
            std::snprintf(name, sizeof(name), format, number);
            m_Game.WriteFile(std::string("Bitmaps/") + name,
                             zeph_engine_test::BitmapFile(4, 4, {200, 90, 40}));
        }
}

void CKdBossTest::WriteSettings(const std::string& a_Name, const std::string& a_Text)
{
    m_Game.WriteFile("Settings/" + a_Name + ".ini", a_Text);
    // Dropped after the write, so that the next reader starts from the file as it is now.
    CWexIniFileSystem::DeleteInstance();
}

kd_enemy_test::CCommandRecorder& CKdBossTest::AddMusic()
{
    auto* music = new kd_enemy_test::CCommandRecorder("muziek");
    m_SubLevel->AddGameObject(music);
    return *music;
}

std::vector<int> CKdBossTest::NewProjectiles()
{
    std::vector<int> types;
    // The insert succeeds only for a name not met before, so a projectile still flying at the next
    // call is not counted twice.
    for (const CKdWeaponProjectile* projectile : Objects<CKdWeaponProjectile>())
        if (m_Seen.insert(projectile->GetName()).second)
            types.push_back(ProjectileType(*projectile));
    return types;
}
} // namespace kd_boss_test
