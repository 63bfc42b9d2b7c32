/*
 * Defines the two shared file-name objects, built during static initialisation.
 */
#include "KdHudBitmaps.h"

CZeph3DBitmapFileName BITMAP_HUD_BLACK(ZEPH_BITMAPS_FOLDER, "HUDBlack.bmp", nullptr, false, 0, true);
CZeph3DBitmapFileName BITMAP_HUD_WHITE(ZEPH_BITMAPS_FOLDER, "HUDWhite.bmp", nullptr, false, 0, true);
