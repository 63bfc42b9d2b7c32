#pragma once
// Fixture of the bosses' tests: the enemies' room with the hero, and what a boss needs
// besides its actor files: its voices in the voices folder, ready to play, its settings
// file, and a record of the projectiles it throws and the sounds it asks for.

#include "KdEnemyTest.h"

#include "KdEnemyProjectiles.h"

#include <set>
#include <string>
#include <vector>

namespace kd_boss_test
{
// The projectile type of a projectile object: 1 bone, 5 magma, 10 skull; 0 for others.
int ProjectileType(const CKdWeaponProjectile& a_Projectile);

// A boss of class T that records the sound events it plays.
template <class T> class CRecording : public T
{
public:
    using T::T;

    void PlaySound(int a_Event) override
    {
        m_Sounds.push_back(a_Event);
        T::PlaySound(a_Event);
    }

    std::vector<int> m_Sounds;
};

class CKdBossTest : public kd_enemy_test::CKdEnemyTest
{
protected:
    // The voices as waves of a second in the voices folder, loaded as the program loads
    // its sounds.
    void WriteVoices(const std::vector<std::string>& a_Names);
    // Frames of the projectile kind as small bitmaps.
    void WriteFrames(const char* a_ColorFormat, const char* a_AlphaFormat);
    // ".\Settings\" + a_Name + ".ini", read anew from here on.
    void WriteSettings(const std::string& a_Name, const std::string& a_Text);
    // The music object "muziek", recording its commands, in the room.
    kd_enemy_test::CCommandRecorder& AddMusic();
    // The types of the projectiles in the room that were not there at the last call, in
    // the order of the room's list; projectiles are told apart by their numbered names.
    std::vector<int> NewProjectiles();

private:
    std::set<std::string> m_Seen;
};
} // namespace kd_boss_test
