/*
 * Starts and stops the engine's sound system, owns the sounds and definitions that depend on it,
 * and converts and stores the volumes. Init must succeed before GetSystem or GetSoundDefMgr may be
 * called; it sets m_System first and m_Initialized last, and Shutdown clears both. A volume change
 * is stored at any time, but reaches the engine and the listed sounds only while there is an
 * engine system. Tear-down runs from the users to the used: sounds stop, the engine system goes,
 * then the sound lists and finally the definitions.
 */
#include "ZephSoundSystem.h"
#include "ZephSoundSystemInstance.h"

#include "WexAssert.h"
#include "WexCriticalSection.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephCrashGuard.h"
#include "ZephDebugSwitches.h"
#include "ZephGlobalSettings.h"
#include "ZephSortedListKeys.h"
#include "ZephSoundSettings.h"

#include "Sound/kySound.h"
#include "Sound/kySound3D.h"

#include <cmath>

bool CZephSoundSystem::m_Created = false;

namespace
{
CZephSoundSystem* MODULE_Instance = nullptr;

bool TracesSound()
{
    return GET_GLOBAL_SETTING_DebugSound().GetInt() != 0;
}

bool TracesCriticalSection()
{
    return WexGetDebugCriticalSection().GetInt() != 0;
}

// A debug switch read at the moment it is needed.
bool IsDebugSwitchOn(const char* a_Name)
{
    return CWexSetting(a_Name, "Debug", 0).GetInt() != 0;
}
} // namespace

CZephSoundSystem* ZephFindSoundSystem()
{
    return MODULE_Instance;
}

// m_SoundDefMgr is declared before the sound lists, so it is built before them and destroyed after
// them, when their sounds no longer hold definitions. It receives this before the other members
// exist and may only store it.
CZephSoundSystem::CZephSoundSystem()
    : m_SoundDefMgr(this), m_Sounds(ZephCompareSoundChannel<CZephSound>,
                                    [](const SoundPointer& a_Sound) { return a_Sound->GetChannel(); }),
      m_Music(ZephCompareSoundChannel<CZephSound>,
              [](const SoundPointer& a_Sound) { return a_Sound->GetChannel(); }),
      m_MasterVolume("MasterVolume", "Engine", 1.0f, 0.0f, 1.0f),
      m_SoundVolume("SoundVolume", "Engine", 1.0f, 0.0f, 1.0f),
      m_MusicVolume("MusicVolume", "Engine", 1.0f, 0.0f, 1.0f),
      m_3DSoundAllowed("Allowed", "3DSound", 1, ZEPH_COMPUTER_INI_FILE_NAME)
{
    WEXASSERT_MSG(! m_Created, "Cannot create more than one instance of CZephSoundSystem");
    const SZephSoundDistances distances = ZephReadSoundDistances();
    m_MinDistanceMeters = distances.MinDistanceMeters;
    m_MaxDistanceFactor = distances.MaxDistanceFactor;
    if (TracesSound())
    {
        WexTrace("CZephSoundSystem::CZephSoundSystem(): SoundAllowed initially %d", IsSoundAllowed() ? 1 : 0);
        if (IsSoundAllowed() && GET_CRITICAL_SECTION_Sound().GetAllowed() == 0)
            WexTrace("CZephSoundSystem::CZephSoundSystem(): SoundAllowed ON although considered unsafe.");
    }
    m_Created = true;
    MODULE_Instance = this;
}

CZephSoundSystem::~CZephSoundSystem()
{
    Free();
    // After ResetForTests the pointer may be null or belong to another instance, and is then left
    // alone.
    if (MODULE_Instance == this)
        MODULE_Instance = nullptr;
}

void CZephSoundSystem::Free()
{
    // The order counts: sounds share the definitions, so both lists are emptied before ReleaseAll,
    // which checks that only the manager's list still holds each definition. A second run finds
    // empty lists and a null system.
    Shutdown();
    m_Created = false;
    m_ListenerSubLevel = CWexRCPointer<CZephSubLevel>();
    m_Sounds.RemoveAll();
    m_Music.RemoveAll();
    m_SoundDefMgr.ReleaseAll();
}

void CZephSoundSystem::ResetForTests()
{
    m_Created = false;
    MODULE_Instance = nullptr;
    ZephResetLowQualitySoundForTests();
}

bool CZephSoundSystem::Init(HWND a_Window)
{
    WEXASSERT(! m_Initialized);
    WEXASSERT(m_System==0);
    if (TracesSound())
        WexTrace("CZephSoundSystem::Init(): SoundAllowed %d", IsSoundAllowed() ? 1 : 0);
    // Having no sound is not a failure here, but m_Initialized stays false, so GetSystem and
    // GetSoundDefMgr still assert.
    if (!IsSoundAllowed())
        return true;

    const bool lowQuality = GetUseLowQualitySound();
    if (TracesSound())
        WexTrace("CZephSoundSystem::Init(): UseLowQualitySound = %d", lowQuality ? 1 : 0);
    kySound_SetQualityFlag(lowQuality ? 0 : 1);

    // A crash from here on leaves sound switched off, with the message, for the next run.
    CWexCriticalSection& section = GET_CRITICAL_SECTION_Sound();
    section.Enter();
    GET_GLOBAL_SETTING_SoundMessage().SetValue(
        GET_GLOBAL_SETTING_MessagesSoundHasBeenDisabledText().GetValue());
    SetSoundAllowed(false);

    if (IsDebugSwitchOn("DebugFakeSoundCrash"))
    {
        if (TracesCriticalSection())
            WexTrace("Faking 'DebugFakeSoundCrash'");
        WEXASSERT_MSG(false, "Faking 'DebugFakeSoundCrash'");
    }
    kySound_System* system = nullptr;
    if (IsDebugSwitchOn("DebugFakeSoundFailure"))
    {
        if (TracesCriticalSection())
            WexTrace("Faking 'DebugFakeSoundFailure'");
    }
    else
    {
        if (TracesCriticalSection())
            WexTrace("Initializing sound system (see Sound.log for details)");
        system = kySound_CreateSoundSystem(a_Window);
    }
    m_System = system;
    // Reached once creation has come back, even with null: a plain failure, unlike a crash, does
    // not leave sound switched off or the message set.
    SetSoundAllowed(true);
    GET_GLOBAL_SETTING_SoundMessage().SetValue("");

    if (m_System == nullptr)
    {
        section.Leave(false);
        WexLogError(__FILE__, __LINE__,
                    "CZephSoundSystem::Init(): kySound_CreateSoundSystem() fails (see Sound.log)");
        return false;
    }
    section.Leave(true);
    // Uses m_System directly, since GetSystem would still assert: m_Initialized is set at the end.
    // A master volume changed before Init reaches the engine here.
    kySound_SetMasterVolume(m_System, LinToLog(GetMasterVolume()));
    if (TracesSound())
    {
        WexTrace("CZephSoundSystem::Init(): Mode = %s", kySound_GetModeText());
        WexTrace("kySound3D_SetMaxDistanceFactor( %f )", m_MaxDistanceFactor);
    }
    kySound3D_SetMaxDistanceFactor(m_MaxDistanceFactor);
    m_Initialized = true;
    return true;
}

// Sounds that others still hold are stopped as well: their channels end with the
// engine's system, and they must not ask it anything afterwards.
void CZephSoundSystem::Shutdown()
{
    if (TracesSound())
        WexTrace("CZephSoundSystem::RemoveUnusedSounds()");
    RemoveUnusedSounds(false);
    for (SoundList* list : {&m_Sounds, &m_Music})
        for (const SoundPointer& sound : *list)
            sound->Stop();
    // Null when Init created nothing or Shutdown has already run, so a repeated call has nothing
    // to destroy.
    if (m_System)
        kySound_DestroySoundSystem(m_System);
    m_System = nullptr;
    m_Initialized = false;
}

kySound_System* CZephSoundSystem::GetSystem() const
{
    WEXASSERT(m_Initialized);
    WEXASSERT(m_System);
    return m_System;
}

CZephSoundDefMgr& CZephSoundSystem::GetSoundDefMgr()
{
    WEXASSERT(m_Initialized);
    return m_SoundDefMgr;
}

float CZephSoundSystem::LinToLog(float a_Linear)
{
    // For example, 0.25 gives 1 + 0.1 * -2 = 0.8. Zero and below are split off because log2 has no
    // finite value there.
    const float result = a_Linear <= 0.0f ? 0.0f : 1.0f + 0.1f * std::log2(a_Linear);
    if (TracesSound())
        WexTrace("CZephSoundSystem::LinToLog( %f ) -> %f", a_Linear, result);
    return result;
}

float CZephSoundSystem::LogToLin(float a_Logarithmic)
{
    // Undoes LinToLog for volumes above 0: 0.8 gives 2 to the power of -2, which is 0.25. Silence
    // does not survive the round trip, as 0 comes back as 2 to the power of -10, about 0.001.
    const float result = std::exp2(10.0f * (a_Logarithmic - 1.0f));
    if (TracesSound())
        WexTrace("CZephSoundSystem::LogToLin( %f ) -> %f", a_Logarithmic, result);
    return result;
}

bool CZephSoundSystem::IsSoundAllowed()
{
    return GET_GLOBAL_SETTING_SoundAllowed().GetInt() != 0;
}

void CZephSoundSystem::SetSoundAllowed(bool a_Allowed)
{
    GET_GLOBAL_SETTING_SoundAllowed().SetValue(WexFormat("%d", a_Allowed ? 1 : 0));
}

bool CZephSoundSystem::GetUseLowQualitySound()
{
    return ZephGetUseLowQualitySound();
}

// Whether the value changed; the stored value is the clamped one.
bool CZephSoundSystem::SetVolume(CWexFloatSetting& a_Setting, float a_Volume)
{
    if (a_Volume == a_Setting.GetFloat())
        return false;
    a_Setting.SetValue(WexFormat("%f", a_Volume));
    // False without an engine system although the new value has been stored. This keeps the
    // callers away from GetSystem and ModifyPlaying, whose assertions would fail.
    return m_System != nullptr;
}

void CZephSoundSystem::ModifyPlaying(SoundList& a_List)
{
    WEXASSERT(m_Initialized);
    WEXASSERT(m_System);
    for (const SoundPointer& sound : a_List)
        sound->Modify();
}

void CZephSoundSystem::SetMasterVolume(float a_Volume)
{
    if (!SetVolume(m_MasterVolume, a_Volume))
        return;
    // Reads the volume back from the setting, so that the engine gets the clamped value and not
    // a_Volume; 0.5 arrives as 0.9.
    kySound_SetMasterVolume(GetSystem(), LinToLog(GetMasterVolume()));
    ModifyPlaying(m_Sounds);
    ModifyPlaying(m_Music);
}

void CZephSoundSystem::SetSoundVolume(float a_Volume)
{
    // Re-applies the effect sounds alone; music has its own volume and list.
    if (SetVolume(m_SoundVolume, a_Volume))
        ModifyPlaying(m_Sounds);
}

void CZephSoundSystem::SetMusicVolume(float a_Volume)
{
    if (SetVolume(m_MusicVolume, a_Volume))
        ModifyPlaying(m_Music);
}
