/*
 * Implements a buffer of samples as a Voice that the shared mixer plays. The calls change m_Voice
 * under the mixer's mutex, because the mixer may be reading it on another thread, while the volume
 * and pan are also kept in their original units for the getters. Writing goes through Lock, which
 * copies the samples into m_Locked, and Unlock, which copies them back. Play hands the voice to
 * the mixer, Stop only clears its Playing flag, and the destructor takes it off the mixer's list.
 */
#include "dsound/SecondaryBuffer.h"

#include "dsound/Faults.h"

#include <algorithm>
#include <cstring>

namespace dsound
{
SecondaryBuffer::SecondaryBuffer(std::shared_ptr<DeviceCore> a_Core, DWORD a_Flags,
                                 const WAVEFORMATEX& a_Format, DWORD a_Bytes)
    : m_Core(std::move(a_Core)), m_Flags(a_Flags), m_FormatFrequency(a_Format.nSamplesPerSec)
{
    // The buffer starts silent: 8-bit PCM is unsigned with its midpoint at 0x80, while 16-bit PCM
    // is signed around 0.
    m_Voice.Samples = std::make_shared<SampleBlock>(a_Bytes, a_Format.wBitsPerSample == 8 ? 0x80 : 0);
    m_Voice.Channels = a_Format.nChannels;
    m_Voice.BitsPerSample = a_Format.wBitsPerSample;
    m_Voice.BlockAlign = a_Format.nBlockAlign;
    m_Voice.FrameCount = a_Bytes / a_Format.nBlockAlign;
    m_Voice.Frequency = a_Format.nSamplesPerSec;
}

// The copied voice refers to the same SampleBlock, so bytes unlocked through either buffer are
// heard in both. A lock held on the original is not carried over.
SecondaryBuffer::SecondaryBuffer(const SecondaryBuffer& a_Original)
    : IDirectSoundBuffer(), m_Core(a_Original.m_Core), m_Flags(a_Original.m_Flags),
      m_FormatFrequency(a_Original.m_FormatFrequency), m_Volume(a_Original.m_Volume), m_Pan(a_Original.m_Pan)
{
    // The original may be playing, so its voice is read only under the mutex.
    const auto lock = LockMixer();
    m_Voice = a_Original.m_Voice;
    m_Voice.Playing = false;
    m_Voice.Looping = false;
    m_Voice.Position = 0;
}

SecondaryBuffer::~SecondaryBuffer()
{
    // The mixer holds a bare pointer to m_Voice, which must be gone from its list before the voice
    // is destroyed.
    const auto lock = LockMixer();
    m_Core->GetMixer().Remove(m_Voice);
}

HRESULT SecondaryBuffer::GetCurrentPosition(LPDWORD a_PlayCursor, LPDWORD a_WriteCursor)
{
    const auto lock = LockMixer();
    // The mixer reads the samples as it mixes, so every byte past the play cursor
    // may be written: the write cursor is the play cursor.
    const DWORD cursor = m_Voice.GetFrame() * static_cast<DWORD>(m_Voice.BlockAlign);
    if (a_PlayCursor)
    {
        *a_PlayCursor = cursor;
    }
    if (a_WriteCursor)
    {
        *a_WriteCursor = cursor;
    }
    return DS_OK;
}

HRESULT SecondaryBuffer::GetVolume(LPLONG a_Volume)
{
    if (!a_Volume)
    {
        return DSERR_INVALIDPARAM;
    }
    if (!Has(DSBCAPS_CTRLVOLUME))
    {
        return DSERR_CONTROLUNAVAIL;
    }
    *a_Volume = m_Volume;
    return DS_OK;
}

HRESULT SecondaryBuffer::GetPan(LPLONG a_Pan)
{
    if (!a_Pan)
    {
        return DSERR_INVALIDPARAM;
    }
    if (!Has(DSBCAPS_CTRLPAN))
    {
        return DSERR_CONTROLUNAVAIL;
    }
    *a_Pan = m_Pan;
    return DS_OK;
}

HRESULT SecondaryBuffer::GetFrequency(LPDWORD a_Frequency)
{
    if (const HRESULT forced = ForcedFailure(Call::GetFrequency); forced != DS_OK)
    {
        return forced;
    }
    if (!a_Frequency)
    {
        return DSERR_INVALIDPARAM;
    }
    if (!Has(DSBCAPS_CTRLFREQUENCY))
    {
        return DSERR_CONTROLUNAVAIL;
    }
    // Unlike m_Volume and m_Pan, the frequency lives in the voice the mixer reads, so reading it
    // needs the mutex.
    const auto lock = LockMixer();
    *a_Frequency = m_Voice.Frequency;
    return DS_OK;
}

HRESULT SecondaryBuffer::GetStatus(LPDWORD a_Status)
{
    if (const HRESULT forced = ForcedFailure(Call::GetStatus); forced != DS_OK)
    {
        return forced;
    }
    if (!a_Status)
    {
        return DSERR_INVALIDPARAM;
    }
    const auto lock = LockMixer();
    *a_Status = !m_Voice.Playing ? 0 : DSBSTATUS_PLAYING | (m_Voice.Looping ? DSBSTATUS_LOOPING : 0);
    return DS_OK;
}

// Hands out pointers into a private copy, so the caller can take its time without holding up the
// mixer. Only one lock may be open at a time. The copy starts with the current samples, so bytes
// the caller leaves alone are written back as they were at Lock.
HRESULT SecondaryBuffer::Lock(DWORD a_Offset, DWORD a_Bytes, LPVOID* a_AudioPtr1, LPDWORD a_AudioBytes1,
                              LPVOID* a_AudioPtr2, LPDWORD a_AudioBytes2, DWORD a_Flags)
{
    if (const HRESULT forced = ForcedFailure(Call::Lock); forced != DS_OK)
    {
        return forced;
    }
    if (!a_AudioPtr1 || !a_AudioBytes1 || (a_AudioPtr2 && !a_AudioBytes2))
    {
        return DSERR_INVALIDPARAM;
    }
    if (m_IsLocked)
    {
        return DSERR_INVALIDCALL;
    }
    const DWORD size = GetSize();
    // The entire-buffer flag wins when both flags are set, and the caller's offset and size are
    // then ignored.
    if (a_Flags & DSBLOCK_ENTIREBUFFER)
    {
        a_Offset = 0;
        a_Bytes = size;
    }
    else if (a_Flags & DSBLOCK_FROMWRITECURSOR)
    {
        // GetCurrentPosition takes the mixer's mutex itself, so it must be called before this
        // method does; std::mutex can't be taken twice by one thread.
        GetCurrentPosition(nullptr, &a_Offset);
    }
    if (a_Offset >= size || a_Bytes == 0 || a_Bytes > size)
    {
        return DSERR_INVALIDPARAM;
    }
    m_LockedOffset = a_Offset;
    // In a buffer of 1000 bytes, locking 300 from offset 900 gives a first part of 100 and a
    // second of 200. Without a_AudioPtr2 only the 100 are locked.
    m_LockedBytes1 = std::min(a_Bytes, size - a_Offset);
    m_LockedBytes2 = a_AudioPtr2 ? a_Bytes - m_LockedBytes1 : 0;
    {
        const auto lock = LockMixer();
        const SampleBlock& samples = *m_Voice.Samples;
        m_Locked.assign(samples.begin() + a_Offset, samples.begin() + a_Offset + m_LockedBytes1);
        // Both parts sit one after the other in m_Locked, and pointers are taken only after this
        // insert, which may move the storage.
        m_Locked.insert(m_Locked.end(), samples.begin(), samples.begin() + m_LockedBytes2);
    }
    m_IsLocked = true;
    *a_AudioPtr1 = m_Locked.data();
    *a_AudioBytes1 = m_LockedBytes1;
    if (a_AudioPtr2)
    {
        *a_AudioPtr2 = m_LockedBytes2 ? m_Locked.data() + m_LockedBytes1 : nullptr;
        *a_AudioBytes2 = m_LockedBytes2;
    }
    return DS_OK;
}

HRESULT SecondaryBuffer::Unlock(LPVOID a_AudioPtr1, DWORD a_AudioBytes1, LPVOID a_AudioPtr2,
                                DWORD a_AudioBytes2)
{
    const LPVOID part2 = m_LockedBytes2 ? m_Locked.data() + m_LockedBytes1 : nullptr;
    // The caller must return the pointers Lock gave out. The sizes may be smaller than those
    // locked, but a null second pointer needs a size of 0. A refused call leaves the lock open.
    if (!m_IsLocked || a_AudioPtr1 != m_Locked.data() || a_AudioBytes1 > m_LockedBytes1 ||
        (a_AudioPtr2 && a_AudioPtr2 != part2) || a_AudioBytes2 > (a_AudioPtr2 ? m_LockedBytes2 : 0))
    {
        return DSERR_INVALIDPARAM;
    }
    {
        const auto lock = LockMixer();
        SampleBlock& samples = *m_Voice.Samples;
        std::copy_n(m_Locked.begin(), a_AudioBytes1, samples.begin() + m_LockedOffset);
        // The second part is found by the locked size of the first, not by a_AudioBytes1, which
        // may be smaller.
        std::copy_n(m_Locked.begin() + m_LockedBytes1, a_AudioBytes2, samples.begin());
    }
    m_IsLocked = false;
    m_Locked.clear();
    return DS_OK;
}

HRESULT SecondaryBuffer::Play(DWORD a_Reserved, DWORD a_Priority, DWORD a_Flags)
{
    if (const HRESULT forced = ForcedFailure(Call::Play); forced != DS_OK)
    {
        return forced;
    }
    if (a_Reserved != 0 || a_Priority != 0)
    {
        return DSERR_INVALIDPARAM;
    }
    const auto lock = LockMixer();
    // Each Play sets looping anew, even on a voice already playing, and leaves the position alone.
    m_Voice.Looping = (a_Flags & DSBPLAY_LOOPING) != 0;
    m_Core->GetMixer().Start(m_Voice);
    return DS_OK;
}

HRESULT SecondaryBuffer::SetCurrentPosition(DWORD a_NewPosition)
{
    if (const HRESULT forced = ForcedFailure(Call::SetCurrentPosition); forced != DS_OK)
    {
        return forced;
    }
    if (a_NewPosition >= GetSize())
    {
        return DSERR_INVALIDPARAM;
    }
    const auto lock = LockMixer();
    // Rounds down to a whole frame: with 4-byte frames, byte 7 selects frame 1.
    m_Voice.SetFrame(a_NewPosition / static_cast<DWORD>(m_Voice.BlockAlign));
    return DS_OK;
}

HRESULT SecondaryBuffer::SetFormat(LPCWAVEFORMATEX)
{
    return DSERR_INVALIDCALL;
}

HRESULT SecondaryBuffer::SetVolume(LONG a_Volume)
{
    if (const HRESULT forced = ForcedFailure(Call::SetVolume); forced != DS_OK)
    {
        return forced;
    }
    if (!Has(DSBCAPS_CTRLVOLUME))
    {
        return DSERR_CONTROLUNAVAIL;
    }
    if (a_Volume < DSBVOLUME_MIN || a_Volume > DSBVOLUME_MAX)
    {
        return DSERR_INVALIDPARAM;
    }
    m_Volume = a_Volume;
    const auto lock = LockMixer();
    UpdateGain();
    return DS_OK;
}

HRESULT SecondaryBuffer::SetPan(LONG a_Pan)
{
    if (const HRESULT forced = ForcedFailure(Call::SetPan); forced != DS_OK)
    {
        return forced;
    }
    if (!Has(DSBCAPS_CTRLPAN))
    {
        return DSERR_CONTROLUNAVAIL;
    }
    if (a_Pan < DSBPAN_LEFT || a_Pan > DSBPAN_RIGHT)
    {
        return DSERR_INVALIDPARAM;
    }
    m_Pan = a_Pan;
    const auto lock = LockMixer();
    UpdateGain();
    return DS_OK;
}

HRESULT SecondaryBuffer::SetFrequency(DWORD a_Frequency)
{
    if (const HRESULT forced = ForcedFailure(Call::SetFrequency); forced != DS_OK)
    {
        return forced;
    }
    if (!Has(DSBCAPS_CTRLFREQUENCY))
    {
        return DSERR_CONTROLUNAVAIL;
    }
    if (a_Frequency != DSBFREQUENCY_ORIGINAL &&
        (a_Frequency < DSBFREQUENCY_MIN || a_Frequency > DSBFREQUENCY_MAX))
    {
        return DSERR_INVALIDPARAM;
    }
    const auto lock = LockMixer();
    // DSBFREQUENCY_ORIGINAL is 0, below the allowed range, so it is let through above and turned
    // into the format's rate here.
    m_Voice.Frequency = a_Frequency == DSBFREQUENCY_ORIGINAL ? m_FormatFrequency : a_Frequency;
    return DS_OK;
}

HRESULT SecondaryBuffer::Stop()
{
    if (const HRESULT forced = ForcedFailure(Call::Stop); forced != DS_OK)
    {
        return forced;
    }
    const auto lock = LockMixer();
    // The position is kept, so a later Play goes on from it. The mixer drops the voice from its
    // list at its next pull.
    m_Voice.Playing = false;
    return DS_OK;
}

ULONG SecondaryBuffer::AddRef()
{
    return ++m_References;
}

ULONG SecondaryBuffer::Release()
{
    const ULONG left = --m_References;
    if (left == 0)
    {
        delete this;
    }
    return left;
}

// The caller holds the mixer's mutex, as the gain is part of the voice. Volume -2000 with pan 2000
// gives a right factor of 0.1 (3277 of 32768) and a left one of 0.01 (328).
void SecondaryBuffer::UpdateGain()
{
    m_Voice.Gain = GainOf(m_Volume, m_Pan);
}
} // namespace dsound
