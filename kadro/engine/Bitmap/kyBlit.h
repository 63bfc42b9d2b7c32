#pragma once
// The blit: copies a rectangle of pixels from one bitmap's data to another's,
// converting pixel format, colour keys, palettes and separate alpha maps. The only
// place where bitmap data changes format. And the clipping of drawn rectangles.

#include "Bitmap/kyBitmapTypes.h"

// Copies a_Width x a_Height pixels. The bitmaps (either may be null) supply palettes
// and, when they are lock views with an open alpha map, alpha. The target record may
// be given a palette.
bool kyBitmap_BlitData(const kyBitmap_Info* a_SourceInfo, const void* a_SourcePixels,
                       kyBitmap* a_SourceBitmap, kyBitmap_Info* a_TargetInfo, void* a_TargetPixels,
                       kyBitmap* a_TargetBitmap, int a_Width, int a_Height);

// Cuts a_Rect (source coordinates), drawn with its top-left corner (or with a_Centre
// its centre) at a_X, a_Y, to the clip box; gives the drawing position of what
// remains. False when nothing remains.
bool kyBitmap_ClipRect(kyRect* a_Rect, int* a_OutX, int* a_OutY, int a_X, int a_Y, int a_ClipLeft,
                       int a_ClipRight, int a_ClipTop, int a_ClipBottom, bool a_Centre);
