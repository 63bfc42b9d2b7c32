#pragma once
// The sound manager of the sound system: the loaded module, the device and its
// primary buffer.

#include "Sound/kySoundDef.h"

// Loads the module, opens the device at the exclusive level and sets the primary
// buffer to 16-bit stereo at 22050 Hz; null on failure, which "Sound.log" explains.
kySoundManager* CreateSoundManager(HWND a_Window);
// Frees every definition, then the primary buffer, the device and the module.
void kySoundManager_Destroy(kySoundManager* a_Manager);

const char* kySoundManager_GetModeText();
void kySoundManager_Reset();
