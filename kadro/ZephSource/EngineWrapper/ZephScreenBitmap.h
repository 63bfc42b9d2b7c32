#pragma once
// A bitmap quad on the screen: its edges in pixels, the share of the texture on each
// edge and the pixels per texture unit, which clipping keeps.

#include "Bitmap/kyBitmapTypes.h"

struct SZephScreenQuad
{
    float Left;
    float Right;
    float Top;
    float Bottom;
    float UMin;
    float UMax;
    float VMin;
    float VMax;
    float PixelsPerU;
    float PixelsPerV;
};

// The quad of edges given in screen units, which a_ScaleX and a_ScaleY turn into pixels;
// the whole texture, or the source rectangle of a bitmap of that size.
SZephScreenQuad ZephMakeScreenQuad(float a_Left, float a_Right, float a_Top, float a_Bottom, float a_ScaleX,
                                   float a_ScaleY, const kyRect* a_Source, int a_BitmapWidth,
                                   int a_BitmapHeight);

// Cuts the quad to the rectangle, edge by edge, with the texture cut in proportion; a
// right or bottom edge that is cut ends one pixel inside. False when nothing is left.
bool ZephClipScreenQuad(SZephScreenQuad& a_Quad, const kyRect& a_Clip);
