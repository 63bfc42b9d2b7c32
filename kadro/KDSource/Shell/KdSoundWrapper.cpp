/*
 * Loads and plays one voice sample at a time. LoadAndPlay runs LoadSound, which first stops and
 * drops the held sound, and then Play, which creates a sound only while none is held.
 */
#include "KdSoundWrapper.h"

#include "KDGame.h"

#include "WexTrace.h"
#include "ZephEngine.h"
#include "ZephSoundSystem.h"

namespace
{
// Asserts "m_SoundSystem" when the engine has none.
CZephSoundSystem* EngineSoundSystem()
{
    return CZephEngine::Instance()->GetSoundSystem();
}
} // namespace

void CKdSoundWrapper::ReleaseSound()
{
    if (m_Sound.IsNull())
        return;
    m_Sound->Stop();
    // The reference goes before the clean-up, since a sound still held here would count as used.
    m_Sound = CWexRCPointer<CZephSound>();
    EngineSoundSystem()->RemoveUnusedSounds(true);
}

bool CKdSoundWrapper::LoadSound(const std::string& a_FileName)
{
    ReleaseSound();
    CZephSoundSystem* soundSystem = EngineSoundSystem();
    if (CZephSoundSystem::IsSoundAllowed() && soundSystem->IsInitialized())
    {
        const CWexRCPointer<CZephSoundDef> soundDef =
            soundSystem->GetSoundDefMgr().GetOrCreateSoundDef(CKDGame::GetVoicesFolder().GetPath(), a_FileName);
        if (soundDef.IsNotNull())
            m_SoundDef = soundDef;
        else
            WexTrace("CKdSoundWrapper::LoadSound, Cannot preload sound '%s'", a_FileName.c_str());
    }
    else
        WexTrace("Soundsystem not available");
    return m_SoundDef.IsNotNull();
}

void CKdSoundWrapper::Play(const std::string& a_FileName)
{
    // Only ReleaseSound clears m_Sound, so even a sound that has ended blocks another Play until
    // the next load.
    if (m_Sound.IsNotNull())
        return;
    m_Sound = EngineSoundSystem()->CreateExistingSound(a_FileName, false, 1.0f, 0.0f, 0.0f);
}

void CKdSoundWrapper::LoadAndPlay(const std::string& a_FileName)
{
    if (LoadSound(a_FileName))
        Play(a_FileName);
}
