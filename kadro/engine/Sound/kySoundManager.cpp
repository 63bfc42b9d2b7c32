/*
 * Loads DirectSound at run time, opens the device and builds the manager around its primary
 * buffer. The module handle and device pointer are kept in module variables, set once creation has
 * fully succeeded and cleared on destruction, so one system is expected at a time. Failed steps
 * after loading and normal destruction share ReleaseDevice, which undoes the work in reverse
 * order.
 */
#include "Sound/kySoundManager.h"

#include "crt/Time.h"
#include "Engine/kyRam.h"
#include "Sound/kySoundLog.h"
#include "Sound/kySoundResult.h"
#include "win32/Module.h"

#include <ctime>

namespace
{
constexpr const char* MODULE_NotInitialized = "Soundsystem not yet initialized.";
constexpr const char* MODULE_Mode = "16bits, Stereo, 22KHz";

HMODULE MODULE_Library = nullptr;
LPDIRECTSOUND MODULE_DirectSound = nullptr;
const char* MODULE_ModeText = MODULE_NotInitialized;

// 16-bit stereo at 22050 Hz.
constexpr WAVEFORMATEX MODULE_PrimaryFormat = {WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};

void LogFailure(const char* a_Call, HRESULT a_Result)
{
    kySoundLog_Write("CreateSoundManager(): %s failed (code %d, %s)", a_Call, static_cast<int>(a_Result),
                     kySound_ResultText(a_Result));
}

// Steps that need the device: the cooperative level, the primary buffer and its format.
bool SetUpDevice(LPDIRECTSOUND a_Sound, HWND a_Window, kySoundManager* a_Manager)
{
    // Comes before the format call below, because DirectSound refuses SetFormat on a primary
    // buffer at the normal cooperative level.
    HRESULT result = a_Sound->SetCooperativeLevel(a_Window, DSSCL_EXCLUSIVE);
    if (result != DS_OK)
    {
        LogFailure("IDirectSound_SetCooperativeLevel()", result);
        return false;
    }
    // For a primary buffer DirectSound wants size 0 and no format here; the format is set by its
    // own call afterwards.
    const DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    result = a_Sound->CreateSoundBuffer(&description, &a_Manager->Primary, nullptr);
    if (result != DS_OK)
    {
        LogFailure("IDirectSound_CreateSoundBuffer()", result);
        return false;
    }
    // Two channels of 2 bytes make a 4-byte frame, and 22050 frames a second make 88200 bytes a
    // second.
    result = a_Manager->Primary->SetFormat(&MODULE_PrimaryFormat);
    if (result != DS_OK)
    {
        LogFailure("SetFormat()", result);
        return false;
    }
    return true;
}

// Accepts null for a manager or device not made yet. The library goes last, since the Release
// calls run code inside it.
void ReleaseDevice(HMODULE a_Library, LPDIRECTSOUND a_Sound, kySoundManager* a_Manager)
{
    if (a_Manager)
    {
        if (a_Manager->Primary)
        {
            a_Manager->Primary->Release();
        }
        kyRam_Free(a_Manager);
    }
    if (a_Sound)
    {
        a_Sound->Release();
    }
    FreeLibrary(a_Library);
}
} // namespace

kySoundManager* CreateSoundManager(HWND a_Window)
{
    kySoundLog_Write("Start run %s\n", crt::ctime(std::time(nullptr)).c_str());
    HMODULE library = LoadLibraryA("DSOUND.DLL");
    if (!library)
    {
        kySoundLog_Write("CreateSoundManager(): can't load library DSOUND.DLL");
        return nullptr;
    }
    auto create = reinterpret_cast<DirectSoundCreateProc>(GetProcAddress(library, "DirectSoundCreate"));
    if (!create)
    {
        kySoundLog_Write("CreateSoundManager(): GetProcAddress() failed");
        ReleaseDevice(library, nullptr, nullptr);
        return nullptr;
    }
    LPDIRECTSOUND sound = nullptr;
    const HRESULT result = create(nullptr, &sound, nullptr);
    if (result != DS_OK)
    {
        LogFailure("DirectSoundCreate()", result);
        ReleaseDevice(library, nullptr, nullptr);
        return nullptr;
    }
    auto* manager = static_cast<kySoundManager*>(kyRam_AllocateClear(sizeof(kySoundManager)));
    if (!manager)
    {
        kySoundLog_Write("CreateSoundManager(): DirectSoundCreate() cannot allocate struct sm");
        ReleaseDevice(library, sound, nullptr);
        return nullptr;
    }
    // The block is zeroed, so Primary is null until SetUpDevice creates it, and ReleaseDevice can
    // tell whether to release it.
    manager->NumDefs = 0;
    manager->NextId = 1;
    if (!SetUpDevice(sound, a_Window, manager))
    {
        ReleaseDevice(library, sound, manager);
        return nullptr;
    }
    MODULE_Library = library;
    MODULE_DirectSound = sound;
    MODULE_ModeText = MODULE_Mode;
    return manager;
}

void kySoundManager_Destroy(kySoundManager* a_Manager)
{
    // Definitions go first, while the device and library behind their buffers are still there; the
    // call below also frees a_Manager.
    kySoundDef_DestroyAll(a_Manager);
    ReleaseDevice(MODULE_Library, MODULE_DirectSound, a_Manager);
    MODULE_Library = nullptr;
    MODULE_DirectSound = nullptr;
}

LPDIRECTSOUND kySoundManager_GetDirectSound()
{
    return MODULE_DirectSound;
}

const char* kySoundManager_GetModeText()
{
    return MODULE_ModeText;
}

void kySoundManager_Reset()
{
    MODULE_ModeText = MODULE_NotInitialized;
}
