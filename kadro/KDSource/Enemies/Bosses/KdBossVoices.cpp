/*
 * Maps an enemy's attack, pain and death events to three sound files and has the enemy itself play
 * them, so one constant object can serve every boss of a kind.
 */
#include "KdBossVoices.h"

#include "KdEnemy.h"
#include "KDGame.h"

CKdBossVoices::CKdBossVoices(const char* a_Attack, const char* a_Pain, const char* a_Death)
    : m_Attack(CKDGame::GetVoicesFolderObject(), a_Attack), m_Pain(CKDGame::GetVoicesFolderObject(), a_Pain),
      m_Death(CKDGame::GetVoicesFolderObject(), a_Death)
{
}

bool CKdBossVoices::Has(int a_Event)
{
    // Must name the same events as the switch in Play, which passes over others in silence.
    return a_Event == CKdEnemy::ESND_ATTACK || a_Event == CKdEnemy::ESND_PAIN ||
           a_Event == CKdEnemy::ESND_DEATH;
}

void CKdBossVoices::Play(CKdEnemy& a_Enemy, int a_Event) const
{
    switch (a_Event)
    {
    case CKdEnemy::ESND_ATTACK:
        a_Enemy.PlaySoundFile(m_Attack, false, 1.0f);
        break;
    case CKdEnemy::ESND_PAIN:
        a_Enemy.PlaySoundFile(m_Pain, false, 1.0f);
        break;
    case CKdEnemy::ESND_DEATH:
        a_Enemy.PlaySoundFile(m_Death, false, 1.0f);
        break;
    default:
        break;
    }
}
