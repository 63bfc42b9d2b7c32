#pragma once
// The spoken sounds of a boss: one voice file each for its attack, its pain and its
// death, in the voices folder, played with the flag clear at full volume. The names are
// registered as the program starts and live as long as it.

#include "ZephFileSystem.h"

class CKdEnemy;

class CKdBossVoices
{
public:
    CKdBossVoices(const char* a_Attack, const char* a_Pain, const char* a_Death);

    // ESND_ATTACK, ESND_PAIN and ESND_DEATH.
    static bool Has(int a_Event);
    // Any other event plays nothing.
    void Play(CKdEnemy& a_Enemy, int a_Event) const;

private:
    CZephSoundFileName m_Attack;
    CZephSoundFileName m_Pain;
    CZephSoundFileName m_Death;
};
