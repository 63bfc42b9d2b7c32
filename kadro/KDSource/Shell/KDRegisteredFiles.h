#pragma once
// The bitmaps and the sound that the game registers for the start-up preload: the glow
// sprites of the hero (the coronas), a shadow and the super shot's frames and sound.
// They live for the whole run; all must exist at start-up.

#include "ZephFileSystem.h"

extern CZephAlphaBitmapFileName BITMAP_CORONA_ALPHA;
extern CZeph3DBitmapFileName BITMAP_CORONA_YELLOW;
extern CZeph3DBitmapFileName BITMAP_CORONA_RED;
extern CZeph3DBitmapFileName BITMAP_CORONA_BLUE;
extern CZephAlphaBitmapFileName BITMAP_SHADOW_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SHADOW;
extern CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_0_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SUPER_SHOT_0;
extern CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_1_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SUPER_SHOT_1;
extern CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_2_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SUPER_SHOT_2;
extern CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_3_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SUPER_SHOT_3;
extern CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_4_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SUPER_SHOT_4;
extern CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_5_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SUPER_SHOT_5;
extern CZephSoundFileName SOUND_SUPER_SHOT;
