#pragma once
// What the windowless skinned controls share when they paint a picture: the
// transparency a definition or control gives its picture, the DIB a picture paints
// with, and the blend of that DIB over the background into the control's buffer.

#include "vcl/Canvas.h"
#include "vcl/Dib.h"

#include <cstdint>

// The picture's Transparent, and the mode and colour of a DIB, bitmap or animation.
void ApplyPictureTransparency(vcl::TGraphic& a_Picture, bool a_Transparent, vcl::TTransparentMode a_Mode,
                              vcl::TColor a_Color);
// A DIB itself, the current frame of an animation (with the animation's own
// transparency applied), null for any other picture or an animation without frames.
vcl::TDIB* PaintableDIB(vcl::TGraphic& a_Picture);
// Draws a_Picture at (0, 0) of a_Canvas. When it is transparent or a_Translucent, the
// canvas area under a_Client goes into a_Buffer first, the picture is blended onto it
// (drawn plainly when the blend declines) and the buffer drawn back.
void PaintBlended(vcl::TCanvas& a_Canvas, const RECT& a_Client, vcl::TDIB& a_Buffer, vcl::TDIB& a_Picture,
                  bool a_Translucent, uint8_t a_Factor);
