#pragma once
// The full-screen bitmaps of the HUD and the cut scene, registered for the start-up
// preload: black (the cut scene's bars, the HUD's fade to black) and white.

#include "ZephFileSystem.h"

extern CZeph3DBitmapFileName BITMAP_HUD_BLACK;
extern CZeph3DBitmapFileName BITMAP_HUD_WHITE;
