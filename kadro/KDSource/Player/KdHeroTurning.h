#pragma once
// The hero's turning keeps, for the whole run, the movement read at its first call: its
// x and z are the pitch and roll of every turn after it.

// Tests: the next turn takes the movement anew.
void KdResetHeroTurningForTests();
