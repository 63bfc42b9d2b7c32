// Each alpha bitmap comes before the bitmaps that name it, the sound last.
#include "KDRegisteredFiles.h"

// The 3D bitmaps all take the further arguments 0, 0 and 1.
CZephAlphaBitmapFileName BITMAP_CORONA_ALPHA(ZEPH_BITMAPS_FOLDER, "Corona_a.bmp");
// The three coronas differ only in their colour bitmap and share one alpha bitmap, so a change to
// Corona_a.bmp alters the outline of them all. They keep its address, not its name, which is why
// it must be defined above them.
CZeph3DBitmapFileName BITMAP_CORONA_YELLOW(ZEPH_BITMAPS_FOLDER, "Corona_yel2.bmp", &BITMAP_CORONA_ALPHA,
                                           false, 0, true);
CZeph3DBitmapFileName BITMAP_CORONA_RED(ZEPH_BITMAPS_FOLDER, "Corona_red.bmp", &BITMAP_CORONA_ALPHA, false, 0,
                                        true);
CZeph3DBitmapFileName BITMAP_CORONA_BLUE(ZEPH_BITMAPS_FOLDER, "Corona_blue2.bmp", &BITMAP_CORONA_ALPHA, false,
                                         0, true);
// The shadow has an alpha bitmap of its own, used by no other bitmap here.
CZephAlphaBitmapFileName BITMAP_SHADOW_ALPHA(ZEPH_BITMAPS_FOLDER, "Kdsdw_a.bmp");
CZeph3DBitmapFileName BITMAP_SHADOW(ZEPH_BITMAPS_FOLDER, "Kdsdw.bmp", &BITMAP_SHADOW_ALPHA, false, 0, true);
// From here on each frame of the super shot has its own pair. The frame number stands in the
// object's name, in the file name and in the alpha pointer, and the three must agree: frame 3 is
// sshlo3.bmp with sshlo3_A.bmp through BITMAP_SUPER_SHOT_3_ALPHA. Nothing checks this, and a wrong
// pointer would still compile.
CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_0_ALPHA(ZEPH_BITMAPS_FOLDER, "sshlo0_A.bmp");
CZeph3DBitmapFileName BITMAP_SUPER_SHOT_0(ZEPH_BITMAPS_FOLDER, "sshlo0.bmp", &BITMAP_SUPER_SHOT_0_ALPHA,
                                          false, 0, true);
CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_1_ALPHA(ZEPH_BITMAPS_FOLDER, "sshlo1_A.bmp");
CZeph3DBitmapFileName BITMAP_SUPER_SHOT_1(ZEPH_BITMAPS_FOLDER, "sshlo1.bmp", &BITMAP_SUPER_SHOT_1_ALPHA,
                                          false, 0, true);
CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_2_ALPHA(ZEPH_BITMAPS_FOLDER, "sshlo2_A.bmp");
CZeph3DBitmapFileName BITMAP_SUPER_SHOT_2(ZEPH_BITMAPS_FOLDER, "sshlo2.bmp", &BITMAP_SUPER_SHOT_2_ALPHA,
                                          false, 0, true);
CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_3_ALPHA(ZEPH_BITMAPS_FOLDER, "sshlo3_A.bmp");
CZeph3DBitmapFileName BITMAP_SUPER_SHOT_3(ZEPH_BITMAPS_FOLDER, "sshlo3.bmp", &BITMAP_SUPER_SHOT_3_ALPHA,
                                          false, 0, true);
CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_4_ALPHA(ZEPH_BITMAPS_FOLDER, "sshlo4_A.bmp");
CZeph3DBitmapFileName BITMAP_SUPER_SHOT_4(ZEPH_BITMAPS_FOLDER, "sshlo4.bmp", &BITMAP_SUPER_SHOT_4_ALPHA,
                                          false, 0, true);
CZephAlphaBitmapFileName BITMAP_SUPER_SHOT_5_ALPHA(ZEPH_BITMAPS_FOLDER, "sshlo5_A.bmp");
CZeph3DBitmapFileName BITMAP_SUPER_SHOT_5(ZEPH_BITMAPS_FOLDER, "sshlo5.bmp", &BITMAP_SUPER_SHOT_5_ALPHA,
                                          false, 0, true);
// One sound serves the whole shot; it names no bitmap, so its place in the order is free.
CZephSoundFileName SOUND_SUPER_SHOT(ZEPH_SOUNDS_FOLDER, "kdshoot6.wav");
