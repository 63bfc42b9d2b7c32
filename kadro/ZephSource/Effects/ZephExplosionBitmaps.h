#pragma once
// The bitmaps of the explosions and the smoke puffs: the program's static 3D bitmap file
// names, each with its alpha twin, in the bitmaps folder.

#include "ZephFileSystem.h"

// "smoke_05.bmp" with "a_smk05.bmp".
extern CZeph3DBitmapFileName BITMAP_SMOKE_05;
// The eight fireball frames of the standard explosion, "Explosie01.bmp" ...
extern CZeph3DBitmapFileName* const BITMAP_EXPLOSION_FRAMES[8];
extern CZephAlphaBitmapFileName* const BITMAP_EXPLOSION_FRAMES_ALPHA[8];
// The eight fireball frames of the green explosion, "Expl_sup01.bmp" ...
extern CZeph3DBitmapFileName* const BITMAP_GREEN_EXPLOSION_FRAMES[8];
extern CZephAlphaBitmapFileName* const BITMAP_GREEN_EXPLOSION_FRAMES_ALPHA[8];
// "Electric.bmp", every frame of the electric explosion, and "Electricwave.bmp", its ring.
extern CZeph3DBitmapFileName BITMAP_ELECTRIC;
extern CZephAlphaBitmapFileName BITMAP_ELECTRIC_ALPHA;
extern CZeph3DBitmapFileName BITMAP_ELECTRIC_WAVE;
