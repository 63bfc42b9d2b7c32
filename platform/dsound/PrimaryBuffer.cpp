/*
 * Implements the primary buffer as a view of the shared DeviceCore: its status follows the stream,
 * and its format changes the mixing rate.
 */
#include "dsound/PrimaryBuffer.h"

#include "dsound/Faults.h"
#include "dsound/WaveFormat.h"

namespace dsound
{
HRESULT PrimaryBuffer::GetStatus(LPDWORD a_Status)
{
    if (!a_Status)
    {
        return DSERR_INVALIDPARAM;
    }
    *a_Status = m_Core->IsOpen() ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
    return DS_OK;
}

HRESULT PrimaryBuffer::SetFormat(LPCWAVEFORMATEX a_Format)
{
    if (const HRESULT forced = ForcedFailure(Call::SetFormat); forced != DS_OK)
    {
        return forced;
    }
    if (!a_Format)
    {
        return DSERR_INVALIDPARAM;
    }
    // Both an unset level (0) and DSSCL_NORMAL (1) are refused.
    if (m_Core->GetLevel() < DSSCL_PRIORITY)
    {
        return DSERR_PRIOLEVELNEEDED;
    }
    if (!IsPlayableFormat(*a_Format))
    {
        return DSERR_BADFORMAT;
    }
    // Only the rate is used, as the mixer's output is 16-bit stereo whatever the format says.
    // ChangeRate is false when the stream could not be reopened.
    return m_Core->ChangeRate(static_cast<int>(a_Format->nSamplesPerSec)) ? DS_OK : DSERR_GENERIC;
}

ULONG PrimaryBuffer::Release()
{
    const ULONG left = --m_References;
    if (left == 0)
    {
        delete this;
    }
    return left;
}
} // namespace dsound
