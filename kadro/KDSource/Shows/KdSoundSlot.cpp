/*
 * Keeps one sound ready and plays at most one instance of it through this slot. Load has to obtain
 * the definition before Play does anything, and both first stop what the slot still holds.
 */
#include "KdSoundSlot.h"

#include "WexTrace.h"
#include "ZephEngine.h"
#include "ZephSoundSystem.h"

#include <algorithm>

namespace
{
// Asserts "m_SoundSystem" when the engine has none.
CZephSoundSystem* SoundSystem()
{
    return CZephEngine::Instance()->GetSoundSystem();
}
} // namespace

bool CKdSoundSlot::Load()
{
    Stop();
    CZephSoundSystem* soundSystem = SoundSystem();
    if (CZephSoundSystem::IsSoundAllowed() && soundSystem->IsInitialized())
    {
        m_SoundDef = soundSystem->GetSoundDefMgr().GetOrCreateSoundDef(m_FileName);
        if (m_SoundDef.IsNull())
            WexTrace("CKdCutScene::LoadSound, Cannot preload sound '%s'", m_FileName.c_str());
    }
    else
        WexTrace("Soundsystem not available");
    // A definition from an earlier Load is kept when sound is unavailable now, so this can still
    // be true.
    return m_SoundDef.IsNotNull();
}

void CKdSoundSlot::Stop()
{
    if (m_Sound.IsNull())
        return;
    m_Sound->Stop();
    m_Sound = CWexRCPointer<CZephSound>();
}

void CKdSoundSlot::Play(bool a_Loop, float a_Volume, float a_Frequency)
{
    Stop();
    if (m_SoundDef.IsNull())
        return;
    // A requested volume of 1.9 is passed on as 1.
    m_Sound = SoundSystem()->CreateExistingSound(m_FileName, a_Loop, std::min(a_Volume, MAX_VOLUME),
                                                 a_Frequency, 0.0f);
}
