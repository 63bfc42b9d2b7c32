// The bullet holes' bitmap file names, declared with the decals.
#include "ZephDecal.h"

#include "ZephFileSystem.h"

// The closing true, 255, true are the values a level decal's colour key passes to SetColorKey.
// These are globals built at start-up, so other source files must not use them in their own static
// initialisers: C++ does not fix the order between files.
CZeph3DBitmapFileName BITMAP_BULLETHOLE_WALL(ZEPH_BITMAPS_FOLDER, "bullethole_wall.bmp", nullptr, true, 255,
                                             true);
CZeph3DBitmapFileName BITMAP_BULLETHOLE_WALL2(ZEPH_BITMAPS_FOLDER, "bullethole_wall2.bmp", nullptr, true, 255,
                                              true);
CZeph3DBitmapFileName BITMAP_BULLETHOLE3D_WALL(ZEPH_BITMAPS_FOLDER, "bullethole3D_wall.bmp", nullptr, true,
                                               255, true);
CZeph3DBitmapFileName BITMAP_BULLETHOLE3D_WALL2(ZEPH_BITMAPS_FOLDER, "bullethole3D_wall2.bmp", nullptr, true,
                                                255, true);
CZeph3DBitmapFileName BITMAP_BULLETHOLE3D_WALL3(ZEPH_BITMAPS_FOLDER, "bullethole3D_wall3.bmp", nullptr, true,
                                                255, true);
