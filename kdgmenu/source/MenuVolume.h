#pragma once
// The player's volumes (0 quietest to 100 loudest) as sound-buffer volumes.

#include "win32/Types.h"

constexpr LONG LOUDEST_ATTENUATION = -100;
constexpr LONG QUIETEST_ATTENUATION = -4000;

// Hundredths of a decibel on a logarithmic curve from -100 (100) to -4000 (0);
// volumes outside 0..100 give the nearer end.
LONG VolumeToAttenuation(int a_Volume);
