/*
 * Plays, changes and stops channels found by their ids. A requested volume is first combined with
 * the master volume, then compared with the value the record last set, and only a difference
 * reaches the DirectSound buffer. A definition that is still playing gets a duplicate record,
 * linked behind it and sharing its wave block. Stopped duplicates are freed when a later play or
 * change passes over their chain, so a duplicate's id can stop being found once it has ended.
 */
#include "Engine/kyRam.h"
#include "Sound/kySoundDef.h"
#include "Sound/kySoundError.h"

#include <cmath>

namespace
{
// The device values, truncated toward zero. Values beyond what the device takes
// (and NaN) become a value it refuses.
LONG ToLong(float a_Value)
{
    // NaN fails the comparison too, and the bound keeps the cast within the range of LONG.
    return std::fabs(a_Value) < 2.0e9f ? static_cast<LONG>(a_Value) : DSBVOLUME_MIN - 1;
}

DWORD ToFrequency(float a_Value)
{
    // Exactly 0 passes through, which DirectSound takes as the buffer's original rate.
    return a_Value >= 0.0f && a_Value < 4.0e9f ? static_cast<DWORD>(a_Value) : DSBFREQUENCY_MAX + 1;
}

// The channel volume from the master volume: at most 1, else the play or change fails.
bool ChannelVolume(const kySound_System* a_System, float a_Volume, float* a_ChannelVolume)
{
    // A master volume of 0.8 and a request of 0.5 give 0.3; a master volume of 0.3 with the same
    // request gives -0.2, which becomes 0.
    const float volume = a_System->MasterVolume - 1.0f + a_Volume;
    if (volume > 1.0f)
    {
        return false;
    }
    *a_ChannelVolume = volume < 0.0f ? 0.0f : volume;
    return true;
}

bool Check(HRESULT a_Result)
{
    if (a_Result != DS_OK)
    {
        KY_SOUND_ERROR(KY_SOUNDERROR_BUFFERCALL);
        return false;
    }
    return true;
}

// Sets volume, pan and frequency where they differ from the values last set.
bool ApplyValues(kySoundDef* a_Channel, float a_Volume, float a_Pan, float a_Frequency)
{
    // Frees only duplicates linked behind this channel, so a_Channel itself stays valid.
    kySoundDef_DropStoppedDuplicates(a_Channel);
    if (a_Volume != a_Channel->Volume)
    {
        // DirectSound takes hundredths of a decibel below full volume: 1 gives 0, 0.75 gives -2500
        // and 0 gives -10000.
        if (!Check(a_Channel->Buffer->SetVolume(ToLong((1.0f - a_Volume) * -10000.0f))))
        {
            return false;
        }
        // Recorded only after the device accepted it, so a refused value is tried again on the
        // next call. Values set before a later failure stay set.
        a_Channel->Volume = a_Volume;
    }
    if (a_Pan != a_Channel->Pan)
    {
        if (!Check(a_Channel->Buffer->SetPan(ToLong(a_Pan * 10000.0f))))
        {
            return false;
        }
        a_Channel->Pan = a_Pan;
    }
    if (a_Frequency != a_Channel->Frequency)
    {
        // A base rate of 22050 with a factor of 1.5 asks for 33075.
        if (!Check(a_Channel->Buffer->SetFrequency(ToFrequency(a_Channel->BaseFrequency * a_Frequency))))
        {
            return false;
        }
        a_Channel->Frequency = a_Frequency;
    }
    return true;
}

// A buffer for a new channel with the record's last applied values: the device's
// duplicate of its buffer carries them; a fresh buffer of the wave starts at full
// volume, centre pan and its own rate, and is given them.
bool MakeDuplicateBuffer(const kySoundDef* a_Record, kySoundDef* a_Duplicate)
{
    if (kySoundManager_GetDirectSound()->DuplicateSoundBuffer(a_Record->Buffer, &a_Duplicate->Buffer) ==
        DS_OK)
    {
        a_Duplicate->Volume = a_Record->Volume;
        a_Duplicate->Pan = a_Record->Pan;
        a_Duplicate->Frequency = a_Record->Frequency;
        return true;
    }
    HRESULT result = DS_OK;
    a_Duplicate->Buffer = kySoundDef_CreateBuffer(a_Record->Wave, &result);
    if (!a_Duplicate->Buffer ||
        !kySoundDef_FillBuffer(a_Duplicate->Buffer, a_Record->WaveData, a_Record->Wave))
    {
        if (a_Duplicate->Buffer)
        {
            a_Duplicate->Buffer->Release();
        }
        KY_SOUND_ERROR(KY_SOUNDERROR_BUFFERCALL);
        return false;
    }
    // These must describe the fresh buffer's real state, because ApplyValues skips a value equal
    // to the recorded one.
    a_Duplicate->Volume = 1.0f;
    a_Duplicate->Pan = 0.0f;
    a_Duplicate->Frequency = 0.0f;
    if (!ApplyValues(a_Duplicate, a_Record->Volume, a_Record->Pan, a_Record->Frequency))
    {
        a_Duplicate->Buffer->Release();
        return false;
    }
    return true;
}
} // namespace

kySoundDef* kySoundDef_MakeDuplicate(kySoundManager* a_Manager, kySoundDef* a_Record)
{
    auto* duplicate = static_cast<kySoundDef*>(kyRam_AllocateClear(sizeof(kySoundDef)));
    if (!duplicate)
    {
        KY_SOUND_ERROR(KY_SOUNDERROR_NOMEMORY);
        return nullptr;
    }
    // Needed before the buffer is made: the fallback path multiplies it by the frequency factor.
    duplicate->BaseFrequency = a_Record->BaseFrequency;
    if (!MakeDuplicateBuffer(a_Record, duplicate))
    {
        kyRam_Free(duplicate);
        return nullptr;
    }
    duplicate->Id = a_Manager->NextId++;
    // Shared with the definition, which alone frees the block; freeing a duplicate must leave it.
    duplicate->WaveData = a_Record->WaveData;
    duplicate->Wave = a_Record->Wave;
    // Linked directly behind the record, ahead of older duplicates, so kySoundDef_Find can reach
    // it by its new id.
    duplicate->Duplicate = a_Record->Duplicate;
    a_Record->Duplicate = duplicate;
    return duplicate;
}

int kySound_PlayDef(kySound_System* a_System, int a_DefId, float a_Volume, float a_Pan, float a_Frequency,
                    int a_Loop)
{
    float volume = 0.0f;
    if (!a_System || !ChannelVolume(a_System, a_Volume, &volume))
    {
        return 0;
    }
    kySoundDef* channel = kySoundDef_Find(a_System->Manager, a_DefId);
    if (!channel)
    {
        return 0;
    }
    // Clears ended duplicates first; an idle channel is then reused under its own id, and only a
    // playing one costs a new buffer.
    kySoundDef_DropStoppedDuplicates(channel);
    if (kySoundDef_IsPlaying(channel))
    {
        channel = kySoundDef_MakeDuplicate(a_System->Manager, channel);
        if (!channel)
        {
            return 0;
        }
    }
    // Values are set before Play so that the sound does not start with the previous ones. The
    // rewind is needed because a stopped buffer keeps its position.
    if (!ApplyValues(channel, volume, a_Pan, a_Frequency) || !Check(channel->Buffer->SetCurrentPosition(0)) ||
        !Check(channel->Buffer->Play(0, 0, a_Loop ? DSBPLAY_LOOPING : 0)))
    {
        return 0;
    }
    return channel->Id;
}

bool kySound_Modify(kySound_System* a_System, int a_ChannelId, float a_Volume, float a_Pan, float a_Frequency)
{
    kySoundDef* channel = a_System ? kySoundDef_Find(a_System->Manager, a_ChannelId) : nullptr;
    float volume = 0.0f;
    return channel && ChannelVolume(a_System, a_Volume, &volume) &&
           ApplyValues(channel, volume, a_Pan, a_Frequency);
}

// Only the buffer stops; the record stays in its chain until stopped duplicates are dropped or the
// system is destroyed.
bool kySound_Stop(kySound_System* a_System, int a_ChannelId)
{
    kySoundDef* channel = a_System ? kySoundDef_Find(a_System->Manager, a_ChannelId) : nullptr;
    return channel && Check(channel->Buffer->Stop());
}

bool kySound_IsPlaying(kySound_System* a_System, int a_ChannelId)
{
    const kySoundDef* channel = a_System ? kySoundDef_Find(a_System->Manager, a_ChannelId) : nullptr;
    return channel && kySoundDef_IsPlaying(channel);
}
