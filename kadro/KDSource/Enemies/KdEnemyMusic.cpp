// The enemy's sounds and the music that the enemies' attacks switch.
#include "KdEnemy.h"

#include "WexAssert.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephSoundSystem.h"

#include <climits>

namespace
{
const char* const MUSIC_NAME = "muziek";
} // namespace

int CKdEnemy::m_AttackCounter = 0;
bool CKdEnemy::m_SpecialMusic = false;

int CKdEnemy::GetAttackCounter()
{
    return m_AttackCounter;
}

bool CKdEnemy::GetSpecialMusic()
{
    return m_SpecialMusic;
}

void CKdEnemy::ResetForTests()
{
    m_AttackCounter = 0;
    m_SpecialMusic = false;
}

CZephGO* CKdEnemy::FindMusic() const
{
    if (!TestSubLevel())
        return nullptr;
    return GetSubLevel()->FindGameObjectByWexName(MUSIC_NAME);
}

void CKdEnemy::SendMusic(const char* a_Command)
{
    if (CZephGO* music = FindMusic())
        music->OnCommand(a_Command, this, CWSArgs());
}

void CKdEnemy::IncAttackCounter()
{
    // Checked before the count grows, so that it can never wrap.
    WEXASSERT_MSG(m_AttackCounter < INT_MAX, "m_AttackCounter <= 2147483647");
    if (m_AttackCounter >= INT_MAX)
        return;
    if (m_AttackCounter == 0 && !m_SpecialMusic)
        PlayActionMusic();
    ++m_AttackCounter;
}

void CKdEnemy::DecAttackCounter()
{
    --m_AttackCounter;
    WEXASSERT(m_AttackCounter >= 0);
    if (m_AttackCounter != 0 || !TestSubLevel())
        return;
    if (m_SpecialMusic)
        PlaySpecialMusic();
    else
        PlayAmbientMusic();
}

void CKdEnemy::SetSpecialMusic(bool a_On)
{
    if (m_SpecialMusic && !a_On)
    {
        if (m_AttackCounter > 0)
            PlayActionMusic();
        else
            PlayAmbientMusic();
    }
    else if (!m_SpecialMusic && a_On)
        PlaySpecialMusic();
    m_SpecialMusic = a_On;
}

void CKdEnemy::PlaySoundFile(const CZephSoundFileName& a_FileName, bool a_Flag, float a_Volume)
{
    if (m_Sound.IsNotNull() && m_Sound->IsPlaying())
    {
        if (!m_SoundFlag || m_SoundFileName == a_FileName.GetName())
            return;
        m_Sound->Stop();
    }
    CZephSoundSystem* soundSystem = CZephEngine::Instance()->GetSoundSystem();
    WEXASSERT_MSG(soundSystem != nullptr, "m_SoundSystem");
    if (soundSystem == nullptr)
        return;
    // Placed where the enemy is, heard again as the listener moves; the flag loops it.
    m_Sound = soundSystem->PlaySound(a_FileName, GetPosition(), a_Flag, true);
    m_SoundFlag = a_Flag;
    m_SoundFileName = a_FileName.GetName();
    // A sound that does not start (sound off, no device) leaves the enemy silent.
    if (m_Sound.IsNotNull())
        m_Sound->SetVolume(a_Volume);
}
