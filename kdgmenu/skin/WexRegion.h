#pragma once
// Window regions cut from pictures: the picture is drawn at (0, 0) on a bitmap of its
// size, and every run of pixels in a row that is not of the cut-out colour belongs to
// a union region of rectangles (runs repeated in the rows below share one rectangle).

#include "vcl/Color.h"
#include "vcl/Graphic.h"

#include "win32/GdiRegion.h"

// The region with the low 24 bits of pixels and a_Colour compared; null when every
// pixel has the cut-out colour or the picture is empty. The caller owns the region.
HRGN RegionFromGraphic(const vcl::TGraphic& a_Picture, vcl::TColor a_Colour);
// As RegionFromGraphic with whole colour values compared: a colour beyond the 24
// colour bits (a system colour, clNone) matches no pixel.
HRGN RegionFromGraphicExact(const vcl::TGraphic& a_Picture, vcl::TColor a_Colour);
