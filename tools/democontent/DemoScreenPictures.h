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

// Every picture that the screens' files name, in the order they are written.
std::vector<SScreenPicture> ScreenPictures();
// The picture as a 24-bit bitmap and its alpha as the grey of its "A.bmp" twin.
std::vector<unsigned char> ColourBitmap(const SCanvas& a_Canvas);
std::vector<unsigned char> AlphaBitmap(const SCanvas& a_Canvas);
} // namespace democontent
