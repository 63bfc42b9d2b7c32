/*
 * Defines the file names of the explosion and smoke bitmaps and the tables through which the
 * fireball frames are reached. Each picture is constructed with the address of its alpha twin, so
 * the twin is defined just before it. The single frames are private to this unit; other code
 * reaches them by index through the four pointer tables. Picture and alpha tables run in parallel,
 * so a frame added, removed or moved in one must be changed in the other as well.
 */
#include "ZephExplosionBitmaps.h"

namespace
{
// Objects of one unit are constructed in the order of their definitions, so this twin already
// exists when the picture below takes its address. The same order holds for each pair that
// follows.
CZephAlphaBitmapFileName MODULE_StandardAlpha1(ZEPH_BITMAPS_FOLDER, "Explosie01_a.bmp");
// The picture carries a pointer to its twin, so code that passes only the picture, as the smoke
// puffs do, need not name the alpha file.
CZeph3DBitmapFileName MODULE_Standard1(ZEPH_BITMAPS_FOLDER, "Explosie01.bmp", &MODULE_StandardAlpha1, false,
                                       0, true);
CZephAlphaBitmapFileName MODULE_StandardAlpha2(ZEPH_BITMAPS_FOLDER, "Explosie02_a.bmp");
CZeph3DBitmapFileName MODULE_Standard2(ZEPH_BITMAPS_FOLDER, "Explosie02.bmp", &MODULE_StandardAlpha2, false,
                                       0, true);
CZephAlphaBitmapFileName MODULE_StandardAlpha3(ZEPH_BITMAPS_FOLDER, "Explosie03_a.bmp");
CZeph3DBitmapFileName MODULE_Standard3(ZEPH_BITMAPS_FOLDER, "Explosie03.bmp", &MODULE_StandardAlpha3, false,
                                       0, true);
CZephAlphaBitmapFileName MODULE_StandardAlpha4(ZEPH_BITMAPS_FOLDER, "Explosie04_a.bmp");
CZeph3DBitmapFileName MODULE_Standard4(ZEPH_BITMAPS_FOLDER, "Explosie04.bmp", &MODULE_StandardAlpha4, false,
                                       0, true);
CZephAlphaBitmapFileName MODULE_StandardAlpha5(ZEPH_BITMAPS_FOLDER, "Explosie05_a.bmp");
CZeph3DBitmapFileName MODULE_Standard5(ZEPH_BITMAPS_FOLDER, "Explosie05.bmp", &MODULE_StandardAlpha5, false,
                                       0, true);
CZephAlphaBitmapFileName MODULE_StandardAlpha6(ZEPH_BITMAPS_FOLDER, "Explosie06_a.bmp");
CZeph3DBitmapFileName MODULE_Standard6(ZEPH_BITMAPS_FOLDER, "Explosie06.bmp", &MODULE_StandardAlpha6, false,
                                       0, true);
CZephAlphaBitmapFileName MODULE_StandardAlpha7(ZEPH_BITMAPS_FOLDER, "Explosie07_a.bmp");
CZeph3DBitmapFileName MODULE_Standard7(ZEPH_BITMAPS_FOLDER, "Explosie07.bmp", &MODULE_StandardAlpha7, false,
                                       0, true);
CZephAlphaBitmapFileName MODULE_StandardAlpha8(ZEPH_BITMAPS_FOLDER, "Explosie08_a.bmp");
CZeph3DBitmapFileName MODULE_Standard8(ZEPH_BITMAPS_FOLDER, "Explosie08.bmp", &MODULE_StandardAlpha8, false,
                                       0, true);
// The green frames repeat the pattern of the standard ones with the same trailing arguments; only
// the file names differ. Both sets need eight frames, because one loop and one table of start
// times serve them both.
CZephAlphaBitmapFileName MODULE_GreenAlpha1(ZEPH_BITMAPS_FOLDER, "Expl_sup01_a.bmp");
CZeph3DBitmapFileName MODULE_Green1(ZEPH_BITMAPS_FOLDER, "Expl_sup01.bmp", &MODULE_GreenAlpha1, false, 0,
                                    true);
CZephAlphaBitmapFileName MODULE_GreenAlpha2(ZEPH_BITMAPS_FOLDER, "Expl_sup02_a.bmp");
CZeph3DBitmapFileName MODULE_Green2(ZEPH_BITMAPS_FOLDER, "Expl_sup02.bmp", &MODULE_GreenAlpha2, false, 0,
                                    true);
CZephAlphaBitmapFileName MODULE_GreenAlpha3(ZEPH_BITMAPS_FOLDER, "Expl_sup03_a.bmp");
CZeph3DBitmapFileName MODULE_Green3(ZEPH_BITMAPS_FOLDER, "Expl_sup03.bmp", &MODULE_GreenAlpha3, false, 0,
                                    true);
CZephAlphaBitmapFileName MODULE_GreenAlpha4(ZEPH_BITMAPS_FOLDER, "Expl_sup04_a.bmp");
CZeph3DBitmapFileName MODULE_Green4(ZEPH_BITMAPS_FOLDER, "Expl_sup04.bmp", &MODULE_GreenAlpha4, false, 0,
                                    true);
CZephAlphaBitmapFileName MODULE_GreenAlpha5(ZEPH_BITMAPS_FOLDER, "Expl_sup05_a.bmp");
CZeph3DBitmapFileName MODULE_Green5(ZEPH_BITMAPS_FOLDER, "Expl_sup05.bmp", &MODULE_GreenAlpha5, false, 0,
                                    true);
CZephAlphaBitmapFileName MODULE_GreenAlpha6(ZEPH_BITMAPS_FOLDER, "Expl_sup06_a.bmp");
CZeph3DBitmapFileName MODULE_Green6(ZEPH_BITMAPS_FOLDER, "Expl_sup06.bmp", &MODULE_GreenAlpha6, false, 0,
                                    true);
CZephAlphaBitmapFileName MODULE_GreenAlpha7(ZEPH_BITMAPS_FOLDER, "Expl_sup07_a.bmp");
CZeph3DBitmapFileName MODULE_Green7(ZEPH_BITMAPS_FOLDER, "Expl_sup07.bmp", &MODULE_GreenAlpha7, false, 0,
                                    true);
CZephAlphaBitmapFileName MODULE_GreenAlpha8(ZEPH_BITMAPS_FOLDER, "Expl_sup08_a.bmp");
CZeph3DBitmapFileName MODULE_Green8(ZEPH_BITMAPS_FOLDER, "Expl_sup08.bmp", &MODULE_GreenAlpha8, false, 0,
                                    true);
} // namespace

// The header does not declare this twin; users reach it through BITMAP_SMOKE_05. Here the file
// name has the "a_" in front, while the other twins end in "_a".
CZephAlphaBitmapFileName BITMAP_SMOKE_05_ALPHA(ZEPH_BITMAPS_FOLDER, "a_smk05.bmp");
CZeph3DBitmapFileName BITMAP_SMOKE_05(ZEPH_BITMAPS_FOLDER, "smoke_05.bmp", &BITMAP_SMOKE_05_ALPHA, false, 0,
                                      true);
// Index 0 is the file numbered 01, and index 7 the one numbered 08. The pointers are constant but
// the names they lead to are not. A const table would be private to this unit by default; the
// extern declaration in the included header is what lets other units link to it.
CZeph3DBitmapFileName* const BITMAP_EXPLOSION_FRAMES[8] = {
    &MODULE_Standard1, &MODULE_Standard2, &MODULE_Standard3, &MODULE_Standard4,
    &MODULE_Standard5, &MODULE_Standard6, &MODULE_Standard7, &MODULE_Standard8};
// Entry i must be the twin of entry i in the table above, because AddFireball passes both to the
// same sprite cell.
CZephAlphaBitmapFileName* const BITMAP_EXPLOSION_FRAMES_ALPHA[8] = {
    &MODULE_StandardAlpha1, &MODULE_StandardAlpha2, &MODULE_StandardAlpha3, &MODULE_StandardAlpha4,
    &MODULE_StandardAlpha5, &MODULE_StandardAlpha6, &MODULE_StandardAlpha7, &MODULE_StandardAlpha8};
// Has the same length and frame order as the standard table, so the kind of explosion can be
// chosen by table alone.
CZeph3DBitmapFileName* const BITMAP_GREEN_EXPLOSION_FRAMES[8] = {
    &MODULE_Green1, &MODULE_Green2, &MODULE_Green3, &MODULE_Green4,
    &MODULE_Green5, &MODULE_Green6, &MODULE_Green7, &MODULE_Green8};
// Kept in step with the green pictures in the same way: entry 3 here belongs to entry 3 there.
CZephAlphaBitmapFileName* const BITMAP_GREEN_EXPLOSION_FRAMES_ALPHA[8] = {
    &MODULE_GreenAlpha1, &MODULE_GreenAlpha2, &MODULE_GreenAlpha3, &MODULE_GreenAlpha4,
    &MODULE_GreenAlpha5, &MODULE_GreenAlpha6, &MODULE_GreenAlpha7, &MODULE_GreenAlpha8};
// Declared in the header, unlike the smoke twin, because AddFireball hands it to each electric
// sprite cell by name.
CZephAlphaBitmapFileName BITMAP_ELECTRIC_ALPHA(ZEPH_BITMAPS_FOLDER, "Electric_a.bmp");
CZeph3DBitmapFileName BITMAP_ELECTRIC(ZEPH_BITMAPS_FOLDER, "Electric.bmp", &BITMAP_ELECTRIC_ALPHA, false, 0,
                                      true);
// Needed only by the ring picture below, which holds its address; the header leaves it out.
CZephAlphaBitmapFileName BITMAP_ELECTRIC_WAVE_ALPHA(ZEPH_BITMAPS_FOLDER, "Electricwave_a.bmp");
CZeph3DBitmapFileName BITMAP_ELECTRIC_WAVE(ZEPH_BITMAPS_FOLDER, "Electricwave.bmp",
                                           &BITMAP_ELECTRIC_WAVE_ALPHA, false, 0, true);
