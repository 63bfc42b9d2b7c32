#pragma once
// Inside the sound system: the sound manager, and the one record type of sound
// definitions and their duplicate channels.

#include "dsound/DirectSound.h"
#include "Sound/kySound.h"
#include "Sound/kySoundWave.h"

#include <cstdint>

// A definition or a duplicate channel. Definitions form the manager's list; the
// channels that play a definition at the same time follow it in its duplicate chain.
struct kySoundDef
{
    LPDIRECTSOUNDBUFFER Buffer;
    int Id;
    DWORD BaseFrequency; // Hz, as the buffer reported it after creation.
    // The values last set on the buffer.
    float Volume;
    float Pan;
    float Frequency;
    uint8_t* WaveData; // The whole wave file: owned by the definition, shared by its duplicates.
    kySoundWave Wave;
    kySoundDef* Next;      // The next definition (definitions only).
    kySoundDef* Duplicate; // The next channel of the duplicate chain.
};

struct kySoundManager
{
    int NumDefs;
    int NextId; // Shared by definitions and duplicates.
    LPDIRECTSOUNDBUFFER Primary;
    kySoundDef* Defs; // Newest first.
};

struct kySound_System
{
    float MasterVolume;
    kySoundManager* Manager;
};

// The device of the system alive, or null.
LPDIRECTSOUND kySoundManager_GetDirectSound();

// A secondary buffer for the wave's format and data length, or null with the
// device's result in a_Result.
LPDIRECTSOUNDBUFFER kySoundDef_CreateBuffer(const kySoundWave& a_Wave, HRESULT* a_Result);
// Copies the wave's samples into the buffer.
bool kySoundDef_FillBuffer(LPDIRECTSOUNDBUFFER a_Buffer, const uint8_t* a_WaveData,
                           const kySoundWave& a_Wave);

// The definition or duplicate with the id, or null.
kySoundDef* kySoundDef_Find(kySoundManager* a_Manager, int a_Id);
bool kySoundDef_IsPlaying(const kySoundDef* a_Record);
// A new channel of the record, linked right after it, starting at the record's
// last applied volume, pan and frequency; null on failure.
kySoundDef* kySoundDef_MakeDuplicate(kySoundManager* a_Manager, kySoundDef* a_Record);
// Unlinks and frees the channels after a_Record in its chain that no longer play.
void kySoundDef_DropStoppedDuplicates(kySoundDef* a_Record);
// Stops and frees every definition and channel.
void kySoundDef_DestroyAll(kySoundManager* a_Manager);
