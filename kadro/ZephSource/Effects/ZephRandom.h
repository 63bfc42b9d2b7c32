#pragma once
// The effects' random draws: r = rand() mod 10000 from the runtime's one 15-bit sequence,
// which every effect scales into its own range. The order of the draws is part of each
// effect's behaviour, so every draw goes through here or through crt::rand itself.

// A whole number 0 .. 9999 as a float.
float ZephRandom10000();
