#pragma once
// What the music and the sound effect share of the sound system: whether it can play,
// and the commands "AddFrequency" and "MultiplyVolume", each of which re-tunes the sound
// an object holds, within 0 to 1, and reports bad arguments through the object. a_Class
// names the object's class in the traces.

#include "ZephGO.h"

class CZephSound;
class CZephSoundSystem;

// The engine wrapper's sound system while sound is allowed and it is initialised, else null.
CZephSoundSystem* ZephGetPlayableSoundSystem();

// One double argument (0 or more unless a_AllowNegative) is added to the sound's
// frequency value; true. Any other argument list is reported; false. Nothing happens
// to a null sound.
bool ZephAddFrequencyCommand(const CZephGO& a_Object, const char* a_Class, CZephSound* a_Sound,
                             const CWSArgs& a_Arguments, bool a_AllowNegative);
// One double argument of 0 or more multiplies the sound's linear volume; true. Any other
// argument list is reported; false. Nothing happens to a null sound.
bool ZephMultiplyVolumeCommand(const CZephGO& a_Object, const char* a_Class, CZephSound* a_Sound,
                               const CWSArgs& a_Arguments);
