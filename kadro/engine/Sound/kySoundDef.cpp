/*
 * Loads wave files into sound definitions and keeps, finds and frees their records. The manager
 * lists definitions through Next, and each definition heads a chain of duplicates through
 * Duplicate. The file's bytes stay in memory for the definition's whole life, because a duplicate
 * may need a fresh buffer filled from them. Definitions and duplicates draw ids from one counter,
 * so one search over both links finds a channel of either sort.
 */
#include "Sound/kySoundDef.h"

#include "Engine/kyRam.h"
#include "Sound/kySoundError.h"

#include <algorithm>
#include <cstring>

namespace
{
// Controls of frequency, pan and volume, mixed in software, with the accurate play cursor.
constexpr DWORD MODULE_BufferFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                                     DSBCAPS_LOCSOFTWARE | DSBCAPS_GETCURRENTPOSITION2;

// Leaves WaveData alone: duplicates share it with their definition, and in a failed CreateDef it
// still belongs to the caller.
void FreeChannel(kySoundDef* a_Record)
{
    a_Record->Buffer->Release();
    kyRam_Free(a_Record);
}

// Reads the whole file into a block of the engine's memory; null on failure.
uint8_t* ReadWholeFile(kyVFile* a_File, int* a_Length)
{
    if (!kyVFile_GetLength(a_File, a_Length) || *a_Length < 0)
    {
        return nullptr;
    }
    auto* block = static_cast<uint8_t*>(kyRam_Allocate(static_cast<size_t>(*a_Length)));
    if (!block)
    {
        KY_SOUND_ERROR(KY_SOUNDERROR_NOMEMORY);
        return nullptr;
    }
    if (!kyVFile_Read(a_File, block, *a_Length))
    {
        kyRam_Free(block);
        return nullptr;
    }
    return block;
}

// A definition for the wave, with its buffer and base frequency, not yet listed.
kySoundDef* CreateDef(uint8_t* a_WaveData, const kySoundWave& a_Wave)
{
    // On null the wave block remains the caller's to free; on success the definition holds it.
    auto* def = static_cast<kySoundDef*>(kyRam_AllocateClear(sizeof(kySoundDef)));
    if (!def)
    {
        KY_SOUND_ERROR(KY_SOUNDERROR_NOMEMORY);
        return nullptr;
    }
    HRESULT result = DS_OK;
    def->Buffer = kySoundDef_CreateBuffer(a_Wave, &result);
    if (!def->Buffer)
    {
        KY_SOUND_ERROR(KY_SOUNDERROR_NOBUFFER);
        kyRam_Free(def);
        return nullptr;
    }
    // A new buffer reports the wave's own rate, which later frequency factors multiply.
    if (def->Buffer->GetFrequency(&def->BaseFrequency) != DS_OK)
    {
        KY_SOUND_ERROR(KY_SOUNDERROR_BUFFERCALL);
        FreeChannel(def);
        return nullptr;
    }
    // The state of a new buffer, so that the first play skips calls that would change nothing.
    // Frequency 0 stands for the original rate.
    def->Volume = 1.0f;
    def->Pan = 0.0f;
    def->Frequency = 0.0f;
    def->WaveData = a_WaveData;
    def->Wave = a_Wave;
    return def;
}
} // namespace

LPDIRECTSOUNDBUFFER kySoundDef_CreateBuffer(const kySoundWave& a_Wave, HRESULT* a_Result)
{
    // A copy, because the description wants a pointer to a format that is not const.
    WAVEFORMATEX format = a_Wave.Format;
    const DSBUFFERDESC description{sizeof(DSBUFFERDESC), MODULE_BufferFlags, a_Wave.DataLength, 0, &format};
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    *a_Result = kySoundManager_GetDirectSound()->CreateSoundBuffer(&description, &buffer, nullptr);
    return *a_Result == DS_OK ? buffer : nullptr;
}

bool kySoundDef_FillBuffer(LPDIRECTSOUNDBUFFER a_Buffer, const uint8_t* a_WaveData, const kySoundWave& a_Wave)
{
    LPVOID part1 = nullptr;
    LPVOID part2 = nullptr;
    DWORD bytes1 = 0;
    DWORD bytes2 = 0;
    // The lock may return the range in two pieces. For 1000 bytes split into 600 and 400, the
    // first copy takes samples 0 to 599 as bytes and the second continues at byte 600.
    if (a_Buffer->Lock(0, a_Wave.DataLength, &part1, &bytes1, &part2, &bytes2, 0) != DS_OK)
    {
        return false;
    }
    const uint8_t* samples = a_WaveData + a_Wave.DataOffset;
    const DWORD first = std::min(bytes1, a_Wave.DataLength);
    // Zeroes any bytes of the first piece that the copy below does not reach.
    std::memset(part1, 0, bytes1);
    std::memcpy(part1, samples, first);
    if (part2)
    {
        std::memcpy(part2, samples + first, std::min(bytes2, a_Wave.DataLength - first));
    }
    // Unlock needs the same pointers that Lock returned.
    return a_Buffer->Unlock(part1, bytes1, part2, bytes2) == DS_OK;
}

int kySound_LoadDef(kySound_System* a_System, kyVFile* a_File)
{
    if (!a_System || !a_File)
    {
        return 0;
    }
    int length = 0;
    uint8_t* block = ReadWholeFile(a_File, &length);
    if (!block)
    {
        return 0;
    }
    kySoundWave wave{};
    if (!kySoundWave_Parse(block, static_cast<size_t>(length), &wave))
    {
        KY_SOUND_ERROR(KY_SOUNDERROR_BADWAVE);
        kyRam_Free(block);
        return 0;
    }
    // Until this succeeds the block is freed here on failure; afterwards kySoundDef_DestroyAll
    // frees it through the definition.
    kySoundDef* def = CreateDef(block, wave);
    if (!def)
    {
        kyRam_Free(block);
        return 0;
    }
    kySoundManager* manager = a_System->Manager;
    def->Id = manager->NextId++;
    def->Next = manager->Defs;
    manager->Defs = def;
    ++manager->NumDefs;
    if (!kySoundDef_FillBuffer(def->Buffer, block, wave))
    {
        KY_SOUND_ERROR(KY_SOUNDERROR_BUFFERCALL);
        return 0;
    }
    return def->Id;
}

// Searches each definition and then its duplicates before moving to the next; null for an unknown
// id or a duplicate already dropped.
kySoundDef* kySoundDef_Find(kySoundManager* a_Manager, int a_Id)
{
    for (kySoundDef* def = a_Manager->Defs; def; def = def->Next)
    {
        for (kySoundDef* channel = def; channel; channel = channel->Duplicate)
        {
            if (channel->Id == a_Id)
            {
                return channel;
            }
        }
    }
    return nullptr;
}

// A failed status call counts as not playing, so such a duplicate is dropped too.
bool kySoundDef_IsPlaying(const kySoundDef* a_Record)
{
    DWORD status = 0;
    return a_Record->Buffer->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING) != 0;
}

// Starts behind a_Record, which is itself neither tested nor freed. With 2 stopped, the chain 1,
// 2, 3 becomes 1, 3. Pointers to duplicates held across this call may no longer be valid.
void kySoundDef_DropStoppedDuplicates(kySoundDef* a_Record)
{
    kySoundDef* previous = a_Record;
    while (kySoundDef* channel = previous->Duplicate)
    {
        if (kySoundDef_IsPlaying(channel))
        {
            previous = channel;
            continue;
        }
        // Unlinked before it is freed; previous stays put so that the next duplicate is tested in
        // turn.
        previous->Duplicate = channel->Duplicate;
        FreeChannel(channel);
    }
}

// A failing stop or a release that leaves references is reported; the walk goes on
// so that every record and wave block is freed.
void kySoundDef_DestroyAll(kySoundManager* a_Manager)
{
    while (kySoundDef* def = a_Manager->Defs)
    {
        a_Manager->Defs = def->Next;
        while (kySoundDef* channel = def->Duplicate)
        {
            def->Duplicate = channel->Duplicate;
            if (channel->Buffer->Stop() != DS_OK)
            {
                KY_SOUND_ERROR(KY_SOUNDERROR_BUFFERCALL);
            }
            FreeChannel(channel);
        }
        const bool stopped = def->Buffer->Stop() == DS_OK;
        // Release stands first in the condition so that it runs even when the stop failed. It
        // returns the number of references left.
        if (def->Buffer->Release() != 0 || !stopped)
        {
            KY_SOUND_ERROR(KY_SOUNDERROR_BUFFERCALL);
        }
        // Freed once per definition, after the duplicates that share the block are gone.
        kyRam_Free(def->WaveData);
        kyRam_Free(def);
    }
    a_Manager->NumDefs = 0;
}
