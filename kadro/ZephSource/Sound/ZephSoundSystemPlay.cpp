// The sound system's sounds: playing definitions on engine channels, the per-frame
// update of sounds that follow the listener, and the dropping of unused sounds.

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephFileSystem.h"
#include "ZephSoundSystem.h"

#include "Sound/kySound.h"

namespace
{
// Reads the setting at each call, so tracing can be switched on or off while the program runs.
bool TracesSound()
{
    return GET_GLOBAL_SETTING_DebugSound().GetInt() != 0;
}
} // namespace

// Passes on just the name, so the sound plays only if a definition of that name already exists.
// CreateSound is the call that can make a missing definition from the file name.
CZephSoundSystem::SoundPointer CZephSoundSystem::PlaySound(const CZephSoundFileName& a_FileName,
                                                           const kyVec3d& a_Position, bool a_Loop,
                                                           bool a_Follow, float a_Volume, float a_Frequency,
                                                           float a_Pan)
{
    return PlaySoundByName(a_FileName.GetName(), a_Position, a_Loop, a_Follow, a_Volume, a_Frequency, a_Pan);
}

// The sound keeps what was asked for; the listener's share is worked out again at
// every change.
CZephSoundSystem::SoundPointer CZephSoundSystem::PlaySoundByName(const std::string& a_Name,
                                                                 const kyVec3d& a_Position, bool a_Loop,
                                                                 bool a_Follow, float a_Volume,
                                                                 float a_Frequency, float a_Pan)
{
    if (!IsPlayable())
        return SoundPointer();
    // Apply3D changes its arguments in place, so it works on copies and the asked values survive
    // for SetRequested. Its result needs no test: when it returns false the copies still hold what
    // was asked, and the sound plays with that.
    float volume = a_Volume;
    float frequency = a_Frequency;
    float pan = a_Pan;
    Apply3D(a_Position, volume, frequency, pan);
    SoundPointer sound = CreateExistingSound(a_Name, a_Loop, volume, frequency, pan);
    if (sound.IsNotNull())
    {
        // CreateFromDef has just recorded the values after the listener's share as the requested
        // ones; this puts the asked ones back. With an asked volume of 0.8 and a 3D factor of 0.5,
        // it recorded 0.4. Were that kept, working out the share again would give 0.2 instead of
        // 0.4.
        sound->SetRequested(a_Volume, a_Frequency, a_Pan);
        sound->SetPlace(a_Position, a_Follow);
    }
    return sound;
}

// Only looks a definition up and never makes one. A missing name is reported in the trace alone,
// not as an error, and callers must expect a null pointer.
CZephSoundSystem::SoundDefPointer CZephSoundSystem::FindExistingDef(const std::string& a_Name) const
{
    SoundDefPointer soundDef = m_SoundDefMgr.FindSoundDef(a_Name);
    if (soundDef.IsNull() && TracesSound())
        WexTrace("Cannot find 'existing' sound '%s'", a_Name.c_str());
    return soundDef;
}

// Returns null when the system cannot play, when the name has no definition or when the engine
// gives no channel. Callers must test the result before using it.
CZephSoundSystem::SoundPointer CZephSoundSystem::CreateExistingSound(const std::string& a_Name, bool a_Loop,
                                                                     float a_Volume, float a_Frequency,
                                                                     float a_Pan)
{
    if (!IsPlayable())
        return SoundPointer();
    const SoundDefPointer soundDef = FindExistingDef(a_Name);
    return soundDef.IsNull() ? SoundPointer()
                             : CreateSoundFromDef(soundDef, a_Loop, a_Volume, a_Frequency, a_Pan);
}

// Same path as CreateExistingSound, but the sound lands in m_Music and is scaled by the music
// volume. RemoveUnusedSounds and UpdateSounds walk m_Sounds, so they leave it alone.
CZephSoundSystem::SoundPointer CZephSoundSystem::CreateExistingMusic(const std::string& a_Name, bool a_Loop,
                                                                     float a_Volume, float a_Frequency,
                                                                     float a_Pan)
{
    if (!IsPlayable())
        return SoundPointer();
    const SoundDefPointer soundDef = FindExistingDef(a_Name);
    return soundDef.IsNull() ? SoundPointer()
                             : CreateMusicFromDef(soundDef, a_Loop, a_Volume, a_Frequency, a_Pan);
}

// Makes the definition ready without starting a channel, so that a later call by name can find it.
// Unlike the calls that start a sound, it does not ask IsPlayable first.
bool CZephSoundSystem::PreloadSoundFileName(const CZephSoundFileName& a_FileName)
{
    return m_SoundDefMgr.GetOrCreateSoundDef(a_FileName).IsNotNull();
}

CZephSoundSystem::SoundPointer CZephSoundSystem::CreateSound(const CZephSoundFileName& a_FileName,
                                                             bool a_Loop, float a_Volume, float a_Frequency,
                                                             float a_Pan)
{
    if (!IsPlayable())
        return SoundPointer();
    const SoundDefPointer soundDef = m_SoundDefMgr.GetOrCreateSoundDef(a_FileName);
    if (soundDef.IsNull())
    {
        // The caller named a file here, so a definition that can be neither found nor made is
        // logged as an error, unlike the plain lookup by name.
        WexLogError(__FILE__, __LINE__, WexFormat("Couldn't get/create sound-def %s", a_FileName.GetName()));
        return SoundPointer();
    }
    return CreateSoundFromDef(soundDef, a_Loop, a_Volume, a_Frequency, a_Pan);
}

CZephSoundSystem::SoundPointer CZephSoundSystem::CreateSoundFromDef(const SoundDefPointer& a_SoundDef,
                                                                    bool a_Loop, float a_Volume,
                                                                    float a_Frequency, float a_Pan)
{
    return CreateFromDef(m_Sounds, false, a_SoundDef, a_Loop, a_Volume, a_Frequency, a_Pan);
}

CZephSoundSystem::SoundPointer CZephSoundSystem::CreateMusicFromDef(const SoundDefPointer& a_SoundDef,
                                                                    bool a_Loop, float a_Volume,
                                                                    float a_Frequency, float a_Pan)
{
    return CreateFromDef(m_Music, true, a_SoundDef, a_Loop, a_Volume, a_Frequency, a_Pan);
}

// Every sound and piece of music starts here. The list and the flag must agree: m_Sounds with
// false, m_Music with true, because the flag picks the volume group and the list keeps the sound.
CZephSoundSystem::SoundPointer CZephSoundSystem::CreateFromDef(SoundList& a_List, bool a_IsMusic,
                                                               const SoundDefPointer& a_SoundDef, bool a_Loop,
                                                               float a_Volume, float a_Frequency, float a_Pan)
{
    const float channelVolume = a_IsMusic ? GetMusicVolume() : GetSoundVolume();
    // The three volumes are linear factors and must be multiplied before the conversion. A group
    // volume of 0.5, a definition volume of 0.8 and an asked volume of 0.5 give LinToLog(0.2).
    const float logVolume = LinToLog(channelVolume * a_SoundDef->GetVolume() * a_Volume);
    if (!IsPlayable())
        return SoundPointer();
    // Only effect sounds are ever dropped, whichever list has grown.
    if (a_List.Count() > MAX_SOUNDS_KEPT)
        RemoveUnusedSounds(true);
    if (TracesSound())
        WexTrace("Played sound sample %s with logaritchmic volume %f, freq %f and pan %f",
                 a_SoundDef->GetName().c_str(), logVolume, a_Frequency, a_Pan);
    WEXASSERT(m_Initialized);
    WEXASSERT(m_System);
    // The engine call takes pan before frequency, the reverse of the order used by the methods
    // here.
    const int channel =
        kySound_PlayDef(m_System, a_SoundDef->GetDefinition(), logVolume, a_Pan, a_Frequency, a_Loop ? 1 : 0);
    // Channel 0 means that nothing was started, so no sound object is made and the list stays as
    // it was.
    if (channel == 0)
        return SoundPointer();
    SoundPointer sound = FindOrAddSound(a_List, channel, a_SoundDef);
    // Applied is what the engine was given, with the volume logarithmic and all factors included.
    // Requested is the caller's linear volume without the group's and the definition's share, so
    // the two must not be mixed.
    sound->SetApplied(logVolume, a_Frequency, a_Pan);
    sound->SetRequested(a_Volume, a_Frequency, a_Pan);
    sound->SetStarted(a_IsMusic);
    return sound;
}

// The engine hands a definition's channel out again once it has finished: its sound
// is used again, unless someone still holds it. That holder keeps a finished sound, so
// that it cannot stop or re-tune the new one.
CZephSoundSystem::SoundPointer CZephSoundSystem::FindOrAddSound(SoundList& a_List, int a_Channel,
                                                                const SoundDefPointer& a_SoundDef)
{
    bool exist = false;
    const int index = a_List.FindIndex(a_Channel, exist);
    if (exist)
    {
        // A reference to the list's own slot: assigning to it below replaces the entry in place,
        // so the list keeps one entry for the channel.
        SoundPointer& result = a_List[index];
        WEXASSERT(result->m_SoundDef == a_SoundDef);
        // A count of 1 means that only the list holds the sound, so no one else can notice that it
        // is used again.
        if (result->GetUseCount() == 1)
            return result;
        // Must come before the assignment, which gives up the list's hold on the old sound. After
        // that only the outside holder still has it.
        result->SetFinished();
        result = SoundPointer(new CZephSound(a_Channel, a_SoundDef));
        return result;
    }
    SoundPointer sound(new CZephSound(a_Channel, a_SoundDef));
    a_List.Add(sound);
    return sound;
}

// Works out again the sounds whose place moves with the follow flag. Sounds that stand still, have
// no place or have ended are passed over, and so is all music.
void CZephSoundSystem::UpdateSounds()
{
    if (!IsPlayable())
        return;
    for (const SoundPointer& sound : m_Sounds)
        if (sound->GetIs3D() && sound->GetFollow() && sound->IsPlaying())
            sound->Modify();
}

// Drops the effect sounds that nobody outside the list holds, then lets the definitions go. With
// a_SkipPlaying, sounds still heard are kept; without it they are stopped and dropped too.
void CZephSoundSystem::RemoveUnusedSounds(bool a_SkipPlaying)
{
    if (!IsPlayable())
        return;
    const bool traces = TracesSound();
    if (traces)
        WexTrace("CZephSoundSystem::RemoveUnusedSounds() count %d", m_Sounds.Count());
    int i = 0;
    while (i < m_Sounds.Count())
    {
        CZephSound& sound = *m_Sounds[i];
        const int useCount = sound.GetUseCount();
        WEXASSERT(useCount >= 1);
        // The list's own pointer counts as one, so 2 or more means that someone else still holds
        // the sound.
        if (useCount >= 2)
        {
            if (traces)
                WexTrace("CZephSoundSystem::RemoveUnusedSounds() skip [ %d ] (useCount %d)", i, useCount);
            ++i;
            continue;
        }
        if (sound.IsPlaying())
        {
            if (a_SkipPlaying)
            {
                if (traces)
                    WexTrace("CZephSoundSystem::RemoveUnusedSounds() skip [ %d ] (IsPlaying)", i);
                ++i;
                continue;
            }
            // Once the entry is gone no one holds the sound, so it has to be stopped while it can
            // still be reached.
            sound.Stop();
        }
        if (traces)
            WexTrace("CZephSoundSystem::RemoveUnusedSounds() remove [ %d ]", i);
        // The index stays where it is, because another sound may now stand in this slot and has to
        // be looked at too.
        m_Sounds.RemoveAt(i);
    }
    WEXASSERT(m_Initialized);
    // Comes last: each sound holds a pointer to its definition, so a definition can only become
    // unused after its sounds are gone.
    m_SoundDefMgr.RemoveUnusedSounds();
}
