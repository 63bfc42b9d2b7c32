/*
 * Keeps one DirectSound device and a flag for whether sound works, and makes and fills buffers for
 * waves. InitDirectSound must succeed before the buffer functions do anything. Device calls are
 * checked by CheckSoundResult inside Guarded, which turns a failure into a plain false and closes
 * the device, so callers need no exception handling for it.
 */
#include "MenuDirectSound.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <cstring>

namespace
{
LPDIRECTSOUND MODULE_DirectSound = nullptr;
bool MODULE_SoundOn = false;

// Runs a_Steps; a failed device call (an assertion failure) switches sound off.
template <class Steps> bool Guarded(Steps&& a_Steps)
{
    // Only assertion failures are caught; any other exception passes through to the caller.
    try
    {
        a_Steps();
        return true;
    }
    catch (const vcl::EAssertionFailed&)
    {
        ReleaseDirectSound();
        return false;
    }
}
} // namespace

void InitDirectSound(HWND a_Window)
{
    // Closes a device left from an earlier call, so a repeated start does not leak it.
    ReleaseDirectSound();
    // The flag turns true only after both calls succeed; if the second fails, the device already
    // made is released again.
    MODULE_SoundOn = Guarded(
        [&]
        {
            CheckSoundResult(dsound::CreateDevice(nullptr, &MODULE_DirectSound, nullptr),
                             "DirectSoundCreate failed.");
            CheckSoundResult(MODULE_DirectSound->SetCooperativeLevel(a_Window, DSSCL_NORMAL),
                             "SetCooperativeLevel failed.");
        });
}

void ReleaseDirectSound()
{
    if (MODULE_DirectSound != nullptr)
        MODULE_DirectSound->Release();
    MODULE_DirectSound = nullptr;
    MODULE_SoundOn = false;
}

bool SoundOn()
{
    return MODULE_SoundOn;
}

void CheckSoundResult(HRESULT a_Result, const std::string& a_Text)
{
    // Anything but DS_OK counts as a failure. E_FAIL, for instance, gives "CreateSoundBuffer
    // failed. (80004005)".
    VCL_ASSERT(a_Result == DS_OK, a_Text + vcl::Format(" (%08X)", static_cast<unsigned>(a_Result)));
}

LPDIRECTSOUNDBUFFER CreateSoundBufferFor(const TWexWave& a_Wave)
{
    // A wave without samples has nothing to play; it must not switch sound off.
    if (!MODULE_SoundOn || a_Wave.WaveFormat() == nullptr || a_Wave.DataSize() < DSBSIZE_MIN)
        return nullptr;
    // The description takes a non-const format pointer, so it gets a local copy and the wave stays
    // untouched.
    WAVEFORMATEX format = *a_Wave.WaveFormat();
    const DSBUFFERDESC description{sizeof(DSBUFFERDESC), MENU_BUFFER_FLAGS, a_Wave.DataSize(), 0, &format};
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    if (!Guarded(
            [&]
            {
                CheckSoundResult(MODULE_DirectSound->CreateSoundBuffer(&description, &buffer, nullptr),
                                 "CreateSoundBuffer failed.");
            }))
        return nullptr;
    // The caller owns the buffer and has to release it.
    return buffer;
}

bool FillSoundBuffer(const TWexWave& a_Wave, LPDIRECTSOUNDBUFFER a_Buffer)
{
    if (!MODULE_SoundOn || a_Buffer == nullptr)
        return false;
    return Guarded(
        [&]
        {
            LPVOID first = nullptr;
            LPVOID second = nullptr;
            DWORD firstBytes = 0;
            DWORD secondBytes = 0;
            CheckSoundResult(
                a_Buffer->Lock(0, a_Wave.DataSize(), &first, &firstBytes, &second, &secondBytes, 0),
                "Buffer locking failed.");
            // Lock may hand out the range in two parts. With 1000 bytes split as 600 and 400, the
            // first copy takes 600 and the second continues at sample byte 600 with the other 400.
            const DWORD size = a_Wave.DataSize();
            const DWORD inFirst = std::min(firstBytes, size);
            std::memcpy(first, a_Wave.SampleData(), inFirst);
            if (second != nullptr)
                std::memcpy(second, a_Wave.SampleData() + inFirst, std::min(secondBytes, size - inFirst));
            CheckSoundResult(a_Buffer->Unlock(first, firstBytes, second, secondBytes),
                             "Buffer locking failed.");
        });
}
