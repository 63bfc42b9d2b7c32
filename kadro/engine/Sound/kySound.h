#pragma once
// The engine's sound: one sound system per process on the sound device of the
// loadable module "DSOUND.DLL". Wave files become sound definitions, which play on
// channels with a volume, a pan, a frequency factor and looping. A definition's id
// names its first channel; playing a definition that still plays makes a
// duplicate channel with an id of its own. Failures return false, null or 0 and
// add an entry to the engine error log; creation failures go to "Sound.log".

#include "Engine/kyVFile.h"
#include "win32/Types.h"

struct kySound_System;

// Stored; the sound format and behaviour do not depend on it.
void kySound_SetQualityFlag(int a_Flag);

// A system with master volume 1, or null.
kySound_System* kySound_CreateSoundSystem(HWND a_Window);
// Stops and frees every channel and definition, then the device.
void kySound_DestroySoundSystem(kySound_System* a_System);

// "16bits, Stereo, 22KHz", or "Soundsystem not yet initialized." before a system
// was created.
const char* kySound_GetModeText();

// Channels already playing keep their volume. False only for a null system.
bool kySound_SetMasterVolume(kySound_System* a_System, float a_Volume);

// Reads the whole file as a wave; the new definition's id, or 0.
int kySound_LoadDef(kySound_System* a_System, kyVFile* a_File);

// The volume v = master volume - 1 + a_Volume must not exceed 1 (below 0 it is 0).
// Pan runs from -1 (left) to 1 (right); the frequency factor scales the wave's own
// rate, and 0 leaves it. The id of the channel that plays, or 0.
int kySound_PlayDef(kySound_System* a_System, int a_DefId, float a_Volume, float a_Pan, float a_Frequency,
                    int a_Loop);
// New values for a channel, set on the device only where they changed.
bool kySound_Modify(kySound_System* a_System, int a_ChannelId, float a_Volume, float a_Pan,
                    float a_Frequency);
bool kySound_Stop(kySound_System* a_System, int a_ChannelId);
bool kySound_IsPlaying(kySound_System* a_System, int a_ChannelId);

// For tests: forgets the mode text, the quality flag, the 3D factor and that the
// sound log was written. No system may be alive.
void kySound_Reset();
