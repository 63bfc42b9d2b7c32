/*
 * Trims a source rectangle against each side of the clip box, moving the drawing position along
 * with the left and top cuts.
 */
#include "Bitmap/kyBlit.h"

bool kyBitmap_ClipRect(kyRect* a_Rect, int* a_OutX, int* a_OutY, int a_X, int a_Y, int a_ClipLeft,
                       int a_ClipRight, int a_ClipTop, int a_ClipBottom, bool a_Centre)
{
    kyRect& rect = *a_Rect;
    if (a_Centre)
    {
        a_X -= (rect.Right - rect.Left) / 2;
        a_Y -= (rect.Bottom - rect.Top) / 2;
    }
    // Drawn at -10 with the clip edge at 0, a rectangle from 0 to 100 becomes 10 to 100, drawn at
    // 0.
    if (a_X < a_ClipLeft)
    {
        rect.Left += a_ClipLeft - a_X;
        a_X = a_ClipLeft;
    }
    if (a_Y < a_ClipTop)
    {
        rect.Top += a_ClipTop - a_Y;
        a_Y = a_ClipTop;
    }
    if (a_X + (rect.Right - rect.Left) > a_ClipRight)
        rect.Right = rect.Left + (a_ClipRight - a_X);
    if (a_Y + (rect.Bottom - rect.Top) > a_ClipBottom)
        rect.Bottom = rect.Top + (a_ClipBottom - a_Y);
    *a_OutX = a_X;
    *a_OutY = a_Y;
    // A rectangle wholly outside the box ends up empty or inverted, so both axes are tested.
    return rect.Left < rect.Right && rect.Top < rect.Bottom;
}
