/*
 * Catches the floats that a plain cast to int cannot convert before casting the rest.
 */
#include "KdTruncate.h"

#include <cmath>
#include <limits>

int KdTruncate(float a_Value)
{
    if (std::isnan(a_Value))
        return 0;
    if (a_Value <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The largest int, 2147483647, becomes 2147483648 as a float, so equality must be caught too.
    if (a_Value >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(a_Value);
}
