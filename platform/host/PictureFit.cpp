#include "host/PictureFit.h"

#include <cstdint>

namespace host
{
namespace
{
// a_Value * a_Numerator / a_Denominator, rounded towards minus infinity.
int Scale(int a_Value, int a_Numerator, int a_Denominator)
{
    const int64_t product = static_cast<int64_t>(a_Value) * a_Numerator;
    int64_t quotient = product / a_Denominator;
    if (product % a_Denominator != 0 && (product < 0) != (a_Denominator < 0))
        --quotient;
    return static_cast<int>(quotient);
}
} // namespace

PictureRect FitPicture(int a_WindowWidth, int a_WindowHeight, int a_PictureWidth, int a_PictureHeight)
{
    if (a_WindowWidth <= 0 || a_WindowHeight <= 0 || a_PictureWidth <= 0 || a_PictureHeight <= 0)
        return PictureRect{0, 0, a_WindowWidth, a_WindowHeight};
    // Compare the two aspects without rounding: the narrower side fills the window.
    const bool fillsWidth = static_cast<int64_t>(a_WindowWidth) * a_PictureHeight <=
                            static_cast<int64_t>(a_WindowHeight) * a_PictureWidth;
    PictureRect fit;
    if (fillsWidth)
    {
        fit.Width = a_WindowWidth;
        fit.Height = Scale(a_PictureHeight, a_WindowWidth, a_PictureWidth);
    }
    else
    {
        fit.Height = a_WindowHeight;
        fit.Width = Scale(a_PictureWidth, a_WindowHeight, a_PictureHeight);
    }
    fit.X = (a_WindowWidth - fit.Width) / 2;
    fit.Y = (a_WindowHeight - fit.Height) / 2;
    return fit;
}

void WindowToPicture(const PictureRect& a_Fit, int a_PictureWidth, int a_PictureHeight, int& a_X, int& a_Y)
{
    if (a_Fit.Width <= 0 || a_Fit.Height <= 0 || a_PictureWidth <= 0 || a_PictureHeight <= 0)
        return;
    // The picture pixel under the centre of window pixel (a_X, a_Y).
    a_X = Scale(2 * (a_X - a_Fit.X) + 1, a_PictureWidth, 2 * a_Fit.Width);
    a_Y = Scale(2 * (a_Y - a_Fit.Y) + 1, a_PictureHeight, 2 * a_Fit.Height);
}

void PictureToWindow(const PictureRect& a_Fit, int a_PictureWidth, int a_PictureHeight, int& a_X, int& a_Y)
{
    if (a_Fit.Width <= 0 || a_Fit.Height <= 0 || a_PictureWidth <= 0 || a_PictureHeight <= 0)
        return;
    // The centre of the window pixels that show picture pixel (a_X, a_Y).
    a_X = a_Fit.X + Scale(2 * a_X + 1, a_Fit.Width, 2 * a_PictureWidth);
    a_Y = a_Fit.Y + Scale(2 * a_Y + 1, a_Fit.Height, 2 * a_PictureHeight);
}

} // namespace host
