#pragma once
// Seconds from level data as whole game milliseconds, truncated toward zero and kept
// within a range a life time can hold (about twelve days either way); NaN is 0.

#include <cmath>

inline int KdShowMs(float a_Seconds)
{
    constexpr float LIMIT = 1.0e9f;
    const float ms = a_Seconds * 1000.0f;
    if (std::isnan(ms))
        return 0;
    return static_cast<int>(ms < -LIMIT ? -LIMIT : ms > LIMIT ? LIMIT : ms);
}
