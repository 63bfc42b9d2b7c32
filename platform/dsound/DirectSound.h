#pragma once
// Sound buffers mixed in software into the host's audio stream. One device per
// process: a primary buffer whose format sets the mixing rate, and secondary
// buffers of PCM samples (8 or 16 bits, mono or stereo, any rate) played with a
// volume and a pan in hundredths of a decibel and a frequency in Hz. The mixer may
// run on the host's audio thread; every call here is guarded against it.
//
// The device is handed out by the loadable module "DSOUND.DLL" of the game folder
// (its one export, DirectSoundCreate, of the type DirectSoundCreateProc below).

#include "win32/Types.h"

using HRESULT = int32_t;
using ULONG = uint32_t;
using LPLONG = LONG*;
using LPDWORD = DWORD*;
struct GUID; // Only the default device (a null GUID) is offered.

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000AU);
constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001EU);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057U);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032U);
constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80004005U);
constexpr HRESULT DSERR_PRIOLEVELNEEDED = static_cast<HRESULT>(0x88780046U);
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000EU);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064U);
constexpr HRESULT DSERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001U);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078U);
constexpr HRESULT DSERR_ALREADYINITIALIZED = static_cast<HRESULT>(0x88780082U);
constexpr HRESULT DSERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110U);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096U);
constexpr HRESULT DSERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x887800A0U);
constexpr HRESULT DSERR_UNINITIALIZED = static_cast<HRESULT>(0x887800AAU);
constexpr HRESULT DSERR_NOINTERFACE = static_cast<HRESULT>(0x80004002U);

// Cooperative levels. Setting the primary buffer's format needs PRIORITY or above.
constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

// Buffer description flags. Only the primary flag and the three controls have a
// meaning here; the others are accepted.
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_LOCHARDWARE = 0x00000004;
constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr LONG DSBVOLUME_MIN = -10000; // silence
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000; // the right side silent
constexpr LONG DSBPAN_CENTER = 0;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DSBFREQUENCY_ORIGINAL = 0; // the rate of the buffer's format
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 100000;
constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

constexpr WORD WAVE_FORMAT_PCM = 1;

struct WAVEFORMATEX
{
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
using LPWAVEFORMATEX = WAVEFORMATEX*;
using LPCWAVEFORMATEX = const WAVEFORMATEX*;

// dwSize must be sizeof(DSBUFFERDESC). No 3D buffers are offered, so the record
// ends with the format.
struct DSBUFFERDESC
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes; // 0 for the primary buffer
    DWORD dwReserved;
    LPWAVEFORMATEX lpwfxFormat; // null for the primary buffer
};
using LPCDSBUFFERDESC = const DSBUFFERDESC*;

class IDirectSoundBuffer
{
public:
    // Byte offsets of the play and write cursors; either pointer may be null.
    virtual HRESULT GetCurrentPosition(LPDWORD a_PlayCursor, LPDWORD a_WriteCursor) = 0;
    virtual HRESULT GetVolume(LPLONG a_Volume) = 0;
    virtual HRESULT GetPan(LPLONG a_Pan) = 0;
    virtual HRESULT GetFrequency(LPDWORD a_Frequency) = 0;
    virtual HRESULT GetStatus(LPDWORD a_Status) = 0;
    // Hands out a_Bytes from a_Offset: the first part up to the buffer's end, the
    // rest from its start as the second part (null and 0 when there is none, or when
    // a_AudioPtr2 is null). The bytes written reach the buffer at Unlock.
    virtual HRESULT Lock(DWORD a_Offset, DWORD a_Bytes, LPVOID* a_AudioPtr1, LPDWORD a_AudioBytes1,
                         LPVOID* a_AudioPtr2, LPDWORD a_AudioBytes2, DWORD a_Flags) = 0;
    virtual HRESULT Play(DWORD a_Reserved, DWORD a_Priority, DWORD a_Flags) = 0;
    virtual HRESULT SetCurrentPosition(DWORD a_NewPosition) = 0;
    // Primary buffer only.
    virtual HRESULT SetFormat(LPCWAVEFORMATEX a_Format) = 0;
    virtual HRESULT SetVolume(LONG a_Volume) = 0;
    virtual HRESULT SetPan(LONG a_Pan) = 0;
    virtual HRESULT SetFrequency(DWORD a_Frequency) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT Unlock(LPVOID a_AudioPtr1, DWORD a_AudioBytes1, LPVOID a_AudioPtr2,
                           DWORD a_AudioBytes2) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IDirectSoundBuffer() = default;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

class IDirectSound
{
public:
    virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC a_Description, LPDIRECTSOUNDBUFFER* a_Buffer,
                                      void* a_Outer) = 0;
    // A new secondary buffer that shares the original's samples, with its volume,
    // pan and frequency, stopped at position 0.
    virtual HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER a_Original,
                                         LPDIRECTSOUNDBUFFER* a_Duplicate) = 0;
    virtual HRESULT SetCooperativeLevel(HWND a_Window, DWORD a_Level) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IDirectSound() = default;
};
using LPDIRECTSOUND = IDirectSound*;

// The module's export. A device opens the host's audio stream at 22050 Hz; it
// fails with DSERR_NODRIVER when the host has no audio output and with
// DSERR_ALLOCATED while another device of the process is open.
using DirectSoundCreateProc = HRESULT (*)(const GUID* a_Device, LPDIRECTSOUND* a_Result, void* a_Outer);

namespace dsound
{
HRESULT CreateDevice(const GUID* a_Device, LPDIRECTSOUND* a_Result, void* a_Outer);

// For tests: closes the process's device, if one is open, and clears the failures below.
void ResetDirectSound();

// Calls that tests can make fail.
enum class Call
{
    Create,
    SetCooperativeLevel,
    CreateSoundBuffer,
    DuplicateSoundBuffer,
    SetFormat,
    GetFrequency,
    GetStatus,
    Lock,
    Play,
    Stop,
    SetCurrentPosition,
    SetVolume,
    SetPan,
    SetFrequency,
};

// For tests: after a_Successes more calls of a_Call, every call of it fails with
// a_Result and has no effect, until ClearFailures.
void FailCall(Call a_Call, HRESULT a_Result, int a_Successes = 0);
void ClearFailures();
} // namespace dsound
