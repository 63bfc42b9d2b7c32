#pragma once
// Where a picture lies in a window that shows it scaled: as large as fits with its
// aspect kept, centred, bars on the two sides that are left over.

namespace host
{

struct PictureRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The whole window when either size is empty.
PictureRect FitPicture(int a_WindowWidth, int a_WindowHeight, int a_PictureWidth, int a_PictureHeight);

// A window point as a point of the picture: the window scale undone; points on the
// bars land outside the picture.
void WindowToPicture(const PictureRect& a_Fit, int a_PictureWidth, int a_PictureHeight, int& a_X, int& a_Y);
void PictureToWindow(const PictureRect& a_Fit, int a_PictureWidth, int a_PictureHeight, int& a_X, int& a_Y);

} // namespace host
