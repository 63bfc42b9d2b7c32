#pragma once
// The menu's sound device on its main window, and waves turned into filled sound
// buffers. The first failure of any device call switches sound off for the rest of
// the run; the menu then goes on silently.

#include "WexWave.h"

#include "dsound/DirectSound.h"

#include <string>

// Opens the device at the normal cooperative level for a_Window; SoundOn tells how it went.
void InitDirectSound(HWND a_Window);
// Closes the device (when open) and switches sound off; also the reset for tests.
void ReleaseDirectSound();
bool SoundOn();
// An assertion failure "<text> (<result as 8 hexadecimal digits>)" for a failed result.
void CheckSoundResult(HRESULT a_Result, const std::string& a_Text);
// A buffer of the wave's format and sample size with volume, pan and frequency
// controls; null while sound is off, for a wave without samples, or on failure.
LPDIRECTSOUNDBUFFER CreateSoundBufferFor(const TWexWave& a_Wave);
// Copies the wave's samples into a buffer made for it; false (and sound off) on failure.
bool FillSoundBuffer(const TWexWave& a_Wave, LPDIRECTSOUNDBUFFER a_Buffer);

// The description every buffer is made with: global focus and the three controls.
constexpr DWORD MENU_BUFFER_FLAGS = 0x8000 | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
