/*
 * Reduces one draw per call: 12345 gives 2345.0f.
 */
#include "ZephRandom.h"

#include "crt/Rand.h"

float ZephRandom10000()
{
    return static_cast<float>(crt::rand() % 10000);
}
