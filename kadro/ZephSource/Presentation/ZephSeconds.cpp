/*
 * Range check and conversion for times in seconds; 2.5 gives 2500, and anything above the maximum
 * gives 1000000000.
 */
#include "ZephSeconds.h"

#include <algorithm>
#include <cmath>

bool ZephIsSeconds(double a_Seconds)
{
    return a_Seconds >= 0.0 && a_Seconds <= ZEPH_MAX_SECONDS;
}

double ZephClampSeconds(double a_Seconds)
{
    // No number is caught first, because std::clamp would hand it through to the integer cast.
    return std::isnan(a_Seconds) ? 0.0 : std::clamp(a_Seconds, 0.0, ZEPH_MAX_SECONDS);
}

int ZephSecondsToMilliseconds(double a_Seconds)
{
    return static_cast<int>(ZephClampSeconds(a_Seconds) * 1000.0);
}
