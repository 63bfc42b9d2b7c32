#pragma once
// Gamma correction of pixel data in place. Process-wide tables: the forward and the
// inverse table of 256 values for one gamma, and two 65536-entry tables for the
// 16-bit formats "565 RGB" and "4444 ARGB".

#include "Bitmap/kyBitmapTypes.h"

// Fills the forward and inverse tables for a_Gamma.
void kyGamma_BuildTables(float a_Gamma);
// The gamma the tables were built for (0 before the first build) and the tables.
float kyGamma_TableGamma();
const int* kyGamma_ForwardTable();
const int* kyGamma_InverseTable();

// Applies the built tables to a_Info's Width x Height pixels (rows Stride apart), or
// removes them with a_Undo. Pixels equal to the colour key stay; a corrected pixel
// that would equal the key gets bit 0 flipped. False for a format without pixels.
bool kyGamma_CorrectData(void* a_Pixels, const kyBitmap_Info* a_Info, bool a_Undo);

// Forgets every table (tests).
void kyGamma_Reset();
