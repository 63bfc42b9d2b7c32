/*
 * Clamps before the cast, since casting NaN or an out-of-range double is undefined; 3e10 becomes
 * INT_MAX.
 */
#include "WexNumber.h"

#include <algorithm>
#include <climits>
#include <cmath>

int WexToInt(double a_Value)
{
    if (std::isnan(a_Value))
        return 0;
    return static_cast<int>(
        std::clamp(std::trunc(a_Value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
