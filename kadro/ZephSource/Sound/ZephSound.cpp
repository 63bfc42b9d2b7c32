/*
 * Keeps the requested values of one playing sound and turns them into what its engine channel
 * receives. The setters for a starting sound only fill fields; Modify() computes from them and
 * calls the engine. Stop() and Modify() first ask IsPlaying(), so a finished sound leaves its
 * channel alone.
 */
#include "ZephSound.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephSoundDef.h"
#include "ZephSoundSystem.h"

#include "Sound/kySound.h"

CZephSound::CZephSound(int a_Channel, const CWexRCPointer<CZephSoundDef>& a_SoundDef)
    : m_Sound(a_Channel), m_SoundDef(a_SoundDef)
{
}

CZephSound::~CZephSound()
{
    // The definition is still held here, since members are destroyed after this body; Stop() needs
    // it to reach the engine's sound system.
    Stop();
}

int CZephSound::GetChannel() const
{
    // Zero stands for no channel, and asking for it is an error.
    WEXASSERT(m_Sound != 0);
    return m_Sound;
}

// The flag is tested first and, once cleared, keeps the engine from being asked. A channel number
// that now plays another sound therefore cannot make this one look alive again.
bool CZephSound::IsPlaying()
{
    if (m_IsPlaying && m_Sound != 0 && kySound_IsPlaying(m_SoundDef->GetSoundSystem()->GetSystem(), m_Sound))
        return true;
    m_IsPlaying = false;
    return false;
}

void CZephSound::Stop()
{
    if (IsPlaying())
        kySound_Stop(m_SoundDef->GetSoundSystem()->GetSystem(), m_Sound);
    m_IsPlaying = false;
}

// What reaches the engine: LinToLog(channel volume x definition volume x requested
// volume x what the listener hears), the requested pan plus the listener's, and the
// requested frequency times the listener's factor.
void CZephSound::Modify()
{
    if (!IsPlaying())
        return;
    const CZephSoundSystem& soundSystem = *m_SoundDef->GetSoundSystem();
    // Copies, because the listener's effect is worked into them. The request stays as it was, so
    // repeated calls do not pile that effect up.
    float volume = m_Volume;
    float frequency = m_Frequency;
    float pan = m_Pan;
    if (m_Is3D)
        soundSystem.Apply3D(m_Position, volume, frequency, pan);
    const float channelVolume = m_IsMusic ? soundSystem.GetMusicVolume() : soundSystem.GetSoundVolume();
    // With a channel volume of 0.5, a definition volume of 0.8 and a requested volume of 0.5,
    // LinToLog() receives 0.2.
    m_LogVolume = CZephSoundSystem::LinToLog(channelVolume * m_SoundDef->GetVolume() * volume);
    m_AppliedFrequency = frequency;
    m_AppliedPan = pan;
    if (GET_GLOBAL_SETTING_DebugSound().GetInt() != 0)
        WexTrace("Modified sound sample %s to logarithmic volume %f, freq %f and pan %f",
                 m_SoundDef->GetName().c_str(), m_LogVolume, m_AppliedFrequency, m_AppliedPan);
    kySound_Modify(soundSystem.GetSystem(), m_Sound, m_LogVolume, m_AppliedPan, m_AppliedFrequency);
}

void CZephSound::SetVolume(float a_Volume)
{
    // Stored even when the sound has finished, although Modify() then sends nothing.
    m_Volume = a_Volume;
    Modify();
}

void CZephSound::SetFrequency(float a_Frequency)
{
    if (a_Frequency == m_Frequency)
        return;
    m_Frequency = a_Frequency;
    Modify();
}

void CZephSound::SetApplied(float a_LogVolume, float a_Frequency, float a_Pan)
{
    m_LogVolume = a_LogVolume;
    m_AppliedFrequency = a_Frequency;
    m_AppliedPan = a_Pan;
}

void CZephSound::SetRequested(float a_Volume, float a_Frequency, float a_Pan)
{
    m_Volume = a_Volume;
    m_Frequency = a_Frequency;
    m_Pan = a_Pan;
}

// Clears the 3D mark, so for a positioned sound SetPlace() has to come after this call.
void CZephSound::SetStarted(bool a_IsMusic)
{
    m_IsPlaying = true;
    m_Is3D = false;
    m_IsMusic = a_IsMusic;
}

// Only records the place; the engine hears of it at the next Modify().
void CZephSound::SetPlace(const kyVec3d& a_Position, bool a_Follow)
{
    m_Is3D = true;
    m_Position = a_Position;
    m_Follow = a_Follow;
}
