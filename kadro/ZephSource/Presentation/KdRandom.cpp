/*
 * Scales a random remainder to a range: 2500 between 0 and 8 gives 2.
 */
#include "KdRandom.h"

#include "crt/Rand.h"

float KdRandomRange(float a_A, float a_B)
{
    return a_A + static_cast<float>(crt::rand() % 10000) * (a_B - a_A) * 0.0001f;
}
