#pragma once
// The opacity rule of the communicator's messages and portraits.

#include <cmath>

// 0.0 for a value below 0.0 or not a number, 255.0 above 255.0, else the value.
inline float ZephClampCommAlpha(float a_Alpha)
{
    if (std::isnan(a_Alpha) || a_Alpha < 0.0f)
        return 0.0f;
    return a_Alpha > 255.0f ? 255.0f : a_Alpha;
}
