#pragma once
// The pictures of the game's loading, retry and results screens in the menu's style: the
// glowing brick wall with slate panels behind the texts, the name plaque, a view into each
// sub level's room, gold-framed buttons and the result rows' signs.

#include "DemoPictureStyle.h"

#include <string>
#include <vector>

namespace democontent
{
struct SScreenPicture
{
    std::string m_Name; // file name in "Bitmaps\" without ".bmp"
    SCanvas m_Canvas;   // frames one below the other
};

// The view into sub level a_SubLevel's room (1 to 5; another number gives a plain room)
// as an opaque a_Width x a_Height picture, in blocks of a_Block pixels.
SCanvas RoomView(int a_SubLevel, int a_Width, int a_Height, int a_Block = 1);
// Whether a pixel lies on a_Text (capitals of "KADRONCHTM" and spaces) in letters of
// five by seven cells of a_Scale pixels, centred in a_Width, their top at a_Top.
bool OnLettering(const std::string& a_Text, int a_Scale, int a_X, int a_Y, int a_Width, int a_Top);
// Every picture that the screens' files name, in the order they are written.
std::vector<SScreenPicture> ScreenPictures();
// The picture as a 24-bit bitmap and its alpha as the grey of its "A.bmp" twin.
std::vector<unsigned char> ColourBitmap(const SCanvas& a_Canvas);
std::vector<unsigned char> AlphaBitmap(const SCanvas& a_Canvas);
} // namespace democontent
