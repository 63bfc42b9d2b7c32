#include "crt/Rand.h"

#include <cstdint>

namespace crt
{
namespace
{
uint32_t MODULE_RandState = 1;
}

void srand(unsigned int a_Seed)
{
    MODULE_RandState = a_Seed;
}

int rand()
{
    // The classic linear congruential formula; the high 15 bits are the result.
    MODULE_RandState = MODULE_RandState * 214013u + 2531011u;
    return static_cast<int>((MODULE_RandState >> 16) & 0x7fffu);
}
} // namespace crt
