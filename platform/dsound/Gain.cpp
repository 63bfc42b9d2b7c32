#include "dsound/Gain.h"

#include "dsound/DirectSound.h"

#include <cmath>

namespace
{
// Hundredths of a decibel (0 or less) as an amplitude factor.
double AmplitudeOf(LONG a_Hundredths)
{
    return a_Hundredths <= DSBVOLUME_MIN ? 0.0 : std::pow(10.0, a_Hundredths / 2000.0);
}

int32_t ToFixed(double a_Factor)
{
    return static_cast<int32_t>(std::lround(a_Factor * dsound::kUnityGain));
}
} // namespace

namespace dsound
{
StereoGain GainOf(LONG a_Volume, LONG a_Pan)
{
    const double volume = AmplitudeOf(a_Volume);
    const double left = a_Pan > 0 ? AmplitudeOf(-a_Pan) : 1.0;
    const double right = a_Pan < 0 ? AmplitudeOf(a_Pan) : 1.0;
    return {ToFixed(volume * left), ToFixed(volume * right)};
}
} // namespace dsound
