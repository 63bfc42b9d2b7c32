#pragma once
// The C runtime's 15-bit pseudo-random generator: one sequence for the whole
// process (the game and its scripts share it), so seeded runs repeat.

namespace crt
{
constexpr int RAND_MAX_15 = 32767;

void srand(unsigned int a_Seed);
int rand();
} // namespace crt
