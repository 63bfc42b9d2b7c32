// Ellipses: filled row by row with the brush, the ring put pixel by pixel in the pen.
#include "win32/GdiBlit.h"
#include "win32/GdiDeviceContext.h"
#include "win32/GdiObjects.h"
#include "win32/GdiPaint.h"
#include "win32/GdiPixels.h"
#include "win32/GdiRaster.h"

#include <algorithm>
#include <cmath>

namespace
{
using win32::gdi::DeviceContext;

// Whether the pixel centre lies inside the ellipse with the given centre and radii.
bool Inside(double a_X, double a_Y, double a_CentreX, double a_CentreY, double a_RadiusX, double a_RadiusY)
{
    // Ellipse passes the radii less the pen width, which can reach 0 or below for a thick pen.
    // There is then no interior and the whole shape is ring. The test also keeps the divisions
    // below from dividing by zero.
    if (a_RadiusX <= 0 || a_RadiusY <= 0)
    {
        return false;
    }
    const double dx = (a_X - a_CentreX) / a_RadiusX;
    const double dy = (a_Y - a_CentreY) / a_RadiusY;
    return dx * dx + dy * dy <= 1.0;
}
} // namespace

BOOL Ellipse(HDC a_DeviceContext, int a_Left, int a_Top, int a_Right, int a_Bottom)
{
    const DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    if (context == nullptr)
    {
        return FALSE;
    }
    // An empty or reversed box counts as success with nothing drawn.
    if (a_Right - a_Left < 1 || a_Bottom - a_Top < 1)
    {
        return TRUE;
    }
    const win32::gdi::Object* pen = win32::gdi::SelectedPen(*context);
    // Width 0 stands for no ring: the inner test then equals the outer one, so the branch that
    // reads pen->Color is not reached with a null pen. A visible pen is at least one pixel wide.
    const int width = pen != nullptr && !pen->Hollow ? std::max(1, pen->PenWidth) : 0;
    const double centreX = (a_Left + a_Right) / 2.0;
    const double centreY = (a_Top + a_Bottom) / 2.0;
    const double radiusX = (a_Right - a_Left) / 2.0;
    const double radiusY = (a_Bottom - a_Top) / 2.0;
    win32::gdi::DibSection* target = win32::gdi::DrawingTarget(*context);
    const RECT box = target != nullptr ? win32::gdi::DrawingBox(*context, *target) : RECT{};
    for (int y = a_Top; y < a_Bottom; ++y)
    {
        for (int x = a_Left; x < a_Right; ++x)
        {
            // Pixels are judged by their centres. In a box from 0 to 4, pixel (0, 0) gives 0.5625
            // + 0.5625 = 1.125 and is outside, while (0, 1) gives 0.625 and is inside.
            const double px = x + 0.5;
            const double py = y + 0.5;
            if (!Inside(px, py, centreX, centreY, radiusX, radiusY))
            {
                continue;
            }
            if (Inside(px, py, centreX, centreY, radiusX - width, radiusY - width))
            {
                // The interior takes the brush through a pattern copy of one pixel, which needs no
                // source.
                win32::gdi::Raster(*context, {x, y, 1, 1}, nullptr, PATCOPY);
            }
            else if (target != nullptr && target->BitCount >= 24 && x >= box.left && x < box.right &&
                     y >= box.top && y < box.bottom)
            {
                win32::gdi::WritePixel(*target, x, y, pen->Color);
            }
        }
    }
    return TRUE;
}
