#pragma once
// Volume and pan, in hundredths of a decibel, as the factors the mixer applies to
// each side: fixed point with kUnityGain as 1.

#include "win32/Types.h"

#include <cstdint>

namespace dsound
{
constexpr int kGainShift = 15;
constexpr int32_t kUnityGain = 1 << kGainShift;

struct StereoGain
{
    int32_t Left = kUnityGain;
    int32_t Right = kUnityGain;
};

// The volume attenuates both sides; a pan attenuates the side it turns away from
// by its own amount. The lowest volume, and the far side at either end of the
// pan, are silent.
StereoGain GainOf(LONG a_Volume, LONG a_Pan);
} // namespace dsound
