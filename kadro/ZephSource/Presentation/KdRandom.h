#pragma once
// The game's random values: a + (rand() mod 10000) x (b - a) / 10000, so a value in
// [a, b) in steps of a 10000th of the range (downwards from a when b < a). The game's
// effects and the presentation draw from the runtime's one sequence through it.

float KdRandomRange(float a_A, float a_B);
