// The loadable sound module of the game folder ("DSOUND.DLL" loads dsound.so): its
// one export hands out the platform layer's sound device.
#include "dsound/DirectSound.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) HRESULT
DirectSoundCreate(const GUID* a_Device, LPDIRECTSOUND* a_Result, void* a_Outer)
{
    return dsound::CreateDevice(a_Device, a_Result, a_Outer);
}

static_assert(std::is_same_v<decltype(&DirectSoundCreate), DirectSoundCreateProc>);
