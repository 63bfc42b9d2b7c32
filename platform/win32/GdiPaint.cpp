/*
 * Draws shapes into the pixels behind a device context. Solid areas go through Raster with the
 * context's brush, while lines, bevels and button frames are set pixel by pixel and clipped to the
 * context's drawing box. Where a helper needs another brush or pen, it changes a copy of the
 * context, so the caller's selection stays as it was. Functions given a context handle look it up
 * first and return a failure value if it is unknown. The current position and the line mix live in
 * the context and carry over from one call to the next.
 */
#include "win32/GdiPaint.h"

#include "win32/GdiBlit.h"
#include "win32/GdiDeviceContext.h"
#include "win32/GdiObjects.h"
#include "win32/GdiPixels.h"
#include "win32/GdiRaster.h"

#include <array>
#include <cstdlib>
#include <unordered_map>

namespace
{
using win32::gdi::DeviceContext;
using win32::gdi::DibSection;
using win32::gdi::Object;
using win32::gdi::ObjectKind;

// Also the upper limit for numbers read as a colour index + 1. Those numbers, 1 to 31, lie below
// the handles of the object table, so the two readings cannot be confused.
constexpr int kSystemColorCount = 31;

// The classic grey scheme.
constexpr std::array<COLORREF, kSystemColorCount> kSystemColors = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(180, 180, 180), RGB(0, 0, 255),     RGB(16, 132, 208),  RGB(181, 181, 181), RGB(0, 0, 128),
    RGB(192, 192, 192)};

// Brush handles by system colour index, filled by GetSysColorBrush. An entry can outlive its
// object when the object table is reset, so a handle found here must be checked before use.
std::unordered_map<int, HBRUSH>& SystemBrushes()
{
    static std::unordered_map<int, HBRUSH> MODULE_SystemBrushes;
    return MODULE_SystemBrushes;
}

// The brush of a handle, or of a system colour index + 1 given in its place.
Object* BrushOf(HBRUSH a_Brush)
{
    const auto number = reinterpret_cast<uintptr_t>(a_Brush);
    // COLOR_WINDOW + 1, for instance, arrives as 6 and yields the brush of index 5. The + 1 keeps
    // index 0 apart from a null handle.
    if (number >= 1 && number <= kSystemColorCount)
    {
        return win32::gdi::FindObject(GetSysColorBrush(static_cast<int>(number) - 1));
    }
    Object* object = win32::gdi::FindObject(a_Brush);
    // A handle does not tell its kind, so a pen or font passed as a brush is turned away here.
    return object != nullptr && object->Kind == ObjectKind::Brush ? object : nullptr;
}

// Runs a_Draw on a copy of the context that has a_Brush selected.
template <class Draw> bool WithBrush(HDC a_DeviceContext, HBRUSH a_Brush, Draw a_Draw)
{
    const DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    const Object* brush = BrushOf(a_Brush);
    if (context == nullptr || brush == nullptr)
    {
        return false;
    }
    // Only the handle in the copy changes. The brush's selection count is not touched, so this use
    // does not block a later DeleteObject.
    DeviceContext painting = *context;
    painting.Brush = a_Brush;
    // No lower bound is needed: a null brush was already refused by BrushOf above.
    if (reinterpret_cast<uintptr_t>(a_Brush) <= kSystemColorCount)
    {
        painting.Brush = GetSysColorBrush(static_cast<int>(reinterpret_cast<uintptr_t>(a_Brush)) - 1);
    }
    return a_Draw(painting);
}

// Turns edges into a corner and a size: the box 2, 3, 10, 8 becomes 8 wide and 5 high at 2, 3.
// PATCOPY uses just the brush, hence the null source.
bool FillBox(const DeviceContext& a_Context, const RECT& a_Box, DWORD a_Rop = PATCOPY)
{
    return win32::gdi::Raster(a_Context,
                              {a_Box.left, a_Box.top, a_Box.right - a_Box.left, a_Box.bottom - a_Box.top},
                              nullptr, a_Rop);
}

// Sets one pixel if it lies in the drawing box, whose right and bottom edges are outside. Callers
// can therefore pass coordinates beyond the surface. The caller finds the target once and checks
// its bit depth, which is not tested here.
void PutPixel(const DeviceContext& a_Context, DibSection& a_Target, LONG a_X, LONG a_Y, COLORREF a_Color,
              int a_Mix = R2_COPYPEN)
{
    const RECT box = win32::gdi::DrawingBox(a_Context, a_Target);
    if (a_X >= box.left && a_X < box.right && a_Y >= box.top && a_Y < box.bottom)
    {
        // With a black pen the pixel 0x0000FF becomes 0xFFFF00, and a second pass gives 0x0000FF
        // again. The mask clears the top byte, which the inversion would otherwise set.
        const COLORREF color = a_Mix == R2_NOTXORPEN
                                   ? ~(win32::gdi::ReadPixel(a_Target, a_X, a_Y) ^ a_Color) & 0x00FFFFFF
                                   : a_Color;
        win32::gdi::WritePixel(a_Target, a_X, a_Y, color);
    }
}

// A line of the pen's colour from one point up to, not including, the other.
void Line(const DeviceContext& a_Context, POINT a_From, POINT a_To)
{
    const Object* pen = win32::gdi::SelectedPen(a_Context);
    DibSection* target = win32::gdi::DrawingTarget(a_Context);
    // These cases draw nothing, yet LineTo still moves the current position.
    if (pen == nullptr || pen->Hollow || target == nullptr || target->BitCount < 24)
    {
        return;
    }
    // Bresenham's method: the vertical distance is kept negative so that one error term serves
    // both axes. From 0, 0 to 4, 2 the error starts at 4 - 2 = 2 and the pixels are (0, 0), (1,
    // 1), (2, 1) and (3, 2).
    const LONG deltaX = std::abs(a_To.x - a_From.x);
    const LONG deltaY = -std::abs(a_To.y - a_From.y);
    const LONG stepX = a_From.x < a_To.x ? 1 : -1;
    const LONG stepY = a_From.y < a_To.y ? 1 : -1;
    LONG error = deltaX + deltaY;
    POINT at = a_From;
    // Stops on reaching the end point without drawing it, so equal points draw nothing. Lines that
    // share an end do not hit that pixel twice, which would undo it under R2_NOTXORPEN.
    while (at.x != a_To.x || at.y != a_To.y)
    {
        PutPixel(a_Context, *target, at.x, at.y, pen->Color, a_Context.Rop2);
        // Taken once before both tests, since the first one changes the error. Both can pass in
        // one round, which makes a diagonal step.
        const LONG twice = 2 * error;
        if (twice >= deltaY)
        {
            error += deltaY;
            at.x += stepX;
        }
        if (twice <= deltaX)
        {
            error += deltaX;
            at.y += stepY;
        }
    }
}

// Two-colour bevel lines: top and left in the first colour, bottom and right in the second.
void Bevel(const DeviceContext& a_Context, RECT a_Rect, COLORREF a_TopLeft, COLORREF a_BottomRight)
{
    DibSection* target = win32::gdi::DrawingTarget(a_Context);
    // In an empty rectangle right - 1 and bottom - 1 would fall outside it. This also lets callers
    // shrink a small rectangle to nothing between two rings.
    if (target == nullptr || target->BitCount < 24 || IsRectEmpty(&a_Rect))
    {
        return;
    }
    for (LONG x = a_Rect.left; x < a_Rect.right; ++x)
    {
        // The mix is left at its default, so bevels come out the same whatever SetROP2 has chosen.
        PutPixel(a_Context, *target, x, a_Rect.top, a_TopLeft);
        PutPixel(a_Context, *target, x, a_Rect.bottom - 1, a_BottomRight);
    }
    // The order settles the corners. Starting at the top repaints the top right corner in the
    // second colour, and stopping before the last row leaves the bottom left one in it.
    for (LONG y = a_Rect.top; y < a_Rect.bottom - 1; ++y)
    {
        PutPixel(a_Context, *target, a_Rect.left, y, a_TopLeft);
        PutPixel(a_Context, *target, a_Rect.right - 1, y, a_BottomRight);
    }
    PutPixel(a_Context, *target, a_Rect.right - 1, a_Rect.bottom - 1, a_BottomRight);
}

// Takes the plain colour index, unlike FillRect, which expects index + 1.
void FillWith(const DeviceContext& a_Context, const RECT& a_Box, int a_SystemColor)
{
    DeviceContext painting = a_Context;
    painting.Brush = GetSysColorBrush(a_SystemColor);
    FillBox(painting, a_Box);
}

void PushFrame(const DeviceContext& a_Context, RECT a_Rect, UINT a_State)
{
    // A checked push button is drawn held down, just like a pressed one.
    const bool pushed = (a_State & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    // The face covers the whole rectangle first; the rings then overwrite its edge, so this must
    // come before them.
    FillWith(a_Context, a_Rect, COLOR_BTNFACE);
    if (pushed)
    {
        Bevel(a_Context, a_Rect, shadow, shadow);
        return;
    }
    Bevel(a_Context, a_Rect, light, dark);
    // Shrinks this function's own copy of the rectangle, so the second ring lies just inside the
    // first.
    InflateRect(&a_Rect, -1, -1);
    Bevel(a_Context, a_Rect, face, shadow);
}

void CheckFrame(const DeviceContext& a_Context, RECT a_Rect, UINT a_State)
{
    // Dark above and light below, the reverse of a raised push button, makes the box look sunken.
    Bevel(a_Context, a_Rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    InflateRect(&a_Rect, -1, -1);
    Bevel(a_Context, a_Rect, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    InflateRect(&a_Rect, -1, -1);
    const bool grey = (a_State & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    // The rectangle has been shrunk twice by now, so the fill leaves both rings alone.
    FillWith(a_Context, a_Rect, grey ? COLOR_BTNFACE : COLOR_WINDOW);
    if ((a_State & DFCS_CHECKED) == 0)
    {
        return;
    }
    // A tick: down from the left third, then up to the right.
    DeviceContext ticking = a_Context;
    // The copied context refers to the pen by handle, so the pen has to live until the last line
    // is drawn. It is not counted as selected, so DeleteObject accepts it afterwards.
    const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    ticking.Pen = pen;
    // Proportions in fifths of the inside. A 13 pixel box leaves 9 inside, so the tick starts at
    // column 1, turns at column 3 on row 5 and ends at column 7.
    const LONG size = std::min(a_Rect.right - a_Rect.left, a_Rect.bottom - a_Rect.top);
    const LONG left = a_Rect.left + size / 5;
    const LONG middle = a_Rect.left + size * 2 / 5;
    const LONG right = a_Rect.left + size * 4 / 5;
    const LONG baseline = a_Rect.top + size * 3 / 5;
    for (LONG thickness = 0; thickness < 3; ++thickness)
    {
        // Three copies, each a row lower, make the stroke three pixels high. The first part leaves
        // out the turning point and the second begins there; the + 1 and - 1 in its end make up
        // for the pixel that Line omits.
        Line(ticking, {left, baseline - 2 + thickness}, {middle, baseline + thickness});
        Line(ticking, {middle, baseline + thickness},
             {right + 1, baseline - (right - middle) - 1 + thickness});
    }
    DeleteObject(pen);
}

// An arrow button (the combo box's drop-down button points down): a push frame (flat
// and pushed: one shadow ring) with a triangle of 7, 5, 3 and 1 pixels towards its
// direction, grey with a white shadow when inactive; moved one pixel right and down
// while pushed.
void ArrowFrame(const DeviceContext& a_Context, const RECT& a_Rect, UINT a_State, UINT a_Direction)
{
    // Only the pushed bit is passed on, so a checked state does not press an arrow button.
    PushFrame(a_Context, a_Rect, a_State & DFCS_PUSHED);
    DibSection* target = win32::gdi::DrawingTarget(a_Context);
    if (target == nullptr || target->BitCount < 24)
    {
        return;
    }
    const LONG shift = (a_State & DFCS_PUSHED) != 0 ? 1 : 0;
    // Arrows to the left or right need a box 4 wide and 7 high, the others 7 wide and 4 high.
    const bool across = a_Direction == DFCS_SCROLLLEFT || a_Direction == DFCS_SCROLLRIGHT;
    // Centres that box: between 0 and 16 a width of 7 starts at (16 - 7) / 2 = 4, or at 5 when
    // pushed.
    const LONG left = (a_Rect.left + a_Rect.right - (across ? 4 : 7)) / 2 + shift;
    const LONG top = (a_Rect.top + a_Rect.bottom - (across ? 7 : 4)) / 2 + shift;
    const bool inactive = (a_State & DFCS_INACTIVE) != 0;
    for (LONG row = 0; row < 4; ++row)
    {
        // Row 0 is the triangle's wide base; it lies on the side the arrow points away from.
        const LONG line = a_Direction == DFCS_SCROLLUP || a_Direction == DFCS_SCROLLLEFT ? 3 - row : row;
        // Each row loses a pixel at both ends: row 0 runs from 0 to 6, row 3 covers just 3.
        for (LONG along = row; along < 7 - row; ++along)
        {
            const LONG x = left + (across ? line : along);
            const LONG y = top + (across ? along : line);
            if (inactive)
            {
                PutPixel(a_Context, *target, x + 1, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
            }
            PutPixel(a_Context, *target, x, y, GetSysColor(inactive ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
        }
    }
}

void RadioFrame(const DeviceContext& a_Context, const RECT& a_Rect, UINT a_State)
{
    DibSection* target = win32::gdi::DrawingTarget(a_Context);
    if (target == nullptr || target->BitCount < 24)
    {
        return;
    }
    // The circle fits the largest square at the top left of the rectangle. An empty rectangle
    // gives a size of 0 or less, and the loops do not run.
    const LONG size = std::min(a_Rect.right - a_Rect.left, a_Rect.bottom - a_Rect.top);
    const double radius = size / 2.0;
    const double centreX = a_Rect.left + radius;
    const double centreY = a_Rect.top + radius;
    const bool grey = (a_State & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    for (LONG y = a_Rect.top; y < a_Rect.top + size; ++y)
    {
        for (LONG x = a_Rect.left; x < a_Rect.left + size; ++x)
        {
            // Measured from the middle of the pixel. With a size of 13 the centre is at 6.5,
            // exactly the middle of pixel 6, so the circle is symmetric for odd and even sizes.
            const double dx = x + 0.5 - centreX;
            const double dy = y + 0.5 - centreY;
            const double distance = dx * dx + dy * dy;
            // Squares are compared to avoid a root. Pixels outside the circle keep the background
            // they had.
            if (distance > radius * radius)
            {
                continue;
            }
            // The inside colour, unless a test below replaces it. They go from the rim inwards, so
            // the dot is considered only within both rings.
            int colour = grey ? COLOR_BTNFACE : COLOR_WINDOW;
            if (distance > (radius - 1) * (radius - 1))
            {
                // A negative sum means the upper left half, which is dark here and on the inner
                // ring, giving a sunken look.
                colour = dx + dy < 0 ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
            }
            else if (distance > (radius - 2) * (radius - 2))
            {
                colour = dx + dy < 0 ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
            }
            else if ((a_State & DFCS_CHECKED) != 0 && distance <= (radius / 3) * (radius / 3))
            {
                colour = grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
            }
            PutPixel(a_Context, *target, x, y, GetSysColor(colour));
        }
    }
}
} // namespace

HBRUSH CreateSolidBrush(COLORREF a_Color)
{
    Object brush(ObjectKind::Brush);
    brush.Color = a_Color & 0x00FFFFFF;
    return win32::gdi::AddObject(std::move(brush));
}

HBRUSH CreatePatternBrush(HBITMAP a_Bitmap)
{
    const Object* bitmap = win32::gdi::FindObject(a_Bitmap);
    // The stock bitmap is refused too, as it has no pixels to tile.
    if (bitmap == nullptr || bitmap->Kind != ObjectKind::Bitmap || bitmap->Pixels == nullptr)
    {
        return nullptr;
    }
    Object brush(ObjectKind::Brush);
    // The copy keeps the pattern unchanged when the bitmap is later drawn on or deleted.
    brush.Pattern = std::make_shared<const DibSection>(*bitmap->Pixels);
    return win32::gdi::AddObject(std::move(brush));
}

HPEN CreatePen(int a_Style, int a_Width, COLORREF a_Color)
{
    if (a_Style != PS_SOLID && a_Style != PS_NULL)
    {
        return nullptr;
    }
    Object pen(ObjectKind::Pen);
    pen.Color = a_Color & 0x00FFFFFF;
    pen.PenStyle = a_Style;
    pen.PenWidth = a_Width;
    // Line reads just the colour and this flag, so a null pen needs no style test when drawing.
    pen.Hollow = a_Style == PS_NULL;
    return win32::gdi::AddObject(std::move(pen));
}

DWORD GetSysColor(int a_Index)
{
    // The 0 for an unknown index is also black, a real entry of the table, so the result does not
    // reveal a bad index.
    return a_Index >= 0 && a_Index < kSystemColorCount ? kSystemColors[static_cast<size_t>(a_Index)] : 0;
}

HBRUSH GetSysColorBrush(int a_Index)
{
    if (a_Index < 0 || a_Index >= kSystemColorCount)
    {
        return nullptr;
    }
    // A new index gets a null entry here, and the reference lets the brush made below be stored
    // straight into it.
    HBRUSH& brush = SystemBrushes()[a_Index];
    // True for a new entry and for a handle left over from before ResetObjects; the brush is made
    // anew in both cases.
    if (win32::gdi::FindObject(brush) == nullptr)
    {
        brush = CreateSolidBrush(GetSysColor(a_Index));
        // The stock mark makes DeleteObject report success but keep the brush, so this shared
        // handle stays valid if a caller deletes it.
        win32::gdi::FindObject(brush)->Stock = true;
    }
    return brush;
}

int FillRect(HDC a_DeviceContext, const RECT* a_Rect, HBRUSH a_Brush)
{
    // The pointer is tested first because the drawing function dereferences it.
    return a_Rect != nullptr &&
                   WithBrush(a_DeviceContext, a_Brush,
                             [&](const DeviceContext& a_Context) { return FillBox(a_Context, *a_Rect); })
               ? 1
               : 0;
}

int FrameRect(HDC a_DeviceContext, const RECT* a_Rect, HBRUSH a_Brush)
{
    if (a_Rect == nullptr || IsRectEmpty(a_Rect))
    {
        return 0;
    }
    const RECT& r = *a_Rect;
    return WithBrush(a_DeviceContext, a_Brush,
                     [&](const DeviceContext& a_Context)
                     {
                         // Four strips one pixel thick: for 0, 0, 10, 5 the bottom one is 0, 4,
                         // 10, 5. Corners are filled twice, which does no harm with a plain copy,
                         // and the first failure ends the chain.
                         return FillBox(a_Context, {r.left, r.top, r.right, r.top + 1}) &&
                                FillBox(a_Context, {r.left, r.bottom - 1, r.right, r.bottom}) &&
                                FillBox(a_Context, {r.left, r.top, r.left + 1, r.bottom}) &&
                                FillBox(a_Context, {r.right - 1, r.top, r.right, r.bottom});
                     })
               ? 1
               : 0;
}

BOOL Rectangle(HDC a_DeviceContext, int a_Left, int a_Top, int a_Right, int a_Bottom)
{
    const DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    if (context == nullptr)
    {
        return FALSE;
    }
    const Object* pen = win32::gdi::SelectedPen(*context);
    const bool outlined = pen != nullptr && !pen->Hollow;
    // The fill stays off the outline's pixels, so a mixing pen meets what was there before and not
    // the brush. Without an outline the brush covers the whole box.
    const int inset = outlined ? 1 : 0;
    FillBox(*context, {a_Left + inset, a_Top + inset, a_Right - inset, a_Bottom - inset});
    if (outlined)
    {
        const POINT corners[] = {
            {a_Left, a_Top}, {a_Right - 1, a_Top}, {a_Right - 1, a_Bottom - 1}, {a_Left, a_Bottom - 1}};
        for (size_t corner = 0; corner < 4; ++corner)
        {
            // Each side omits its end, where the next one starts, and the last returns to the
            // first corner. In a box at least two pixels wide and high each outline pixel is thus
            // drawn once, as R2_NOTXORPEN needs.
            Line(*context, corners[corner], corners[(corner + 1) % 4]);
        }
    }
    return TRUE;
}

int SetROP2(HDC a_DeviceContext, int a_Mix)
{
    DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    // As 0 is not an accepted mix, handing back a failed call's result changes nothing.
    if (context == nullptr || (a_Mix != R2_NOTXORPEN && a_Mix != R2_COPYPEN))
    {
        return 0;
    }
    const int former = context->Rop2;
    context->Rop2 = a_Mix;
    return former;
}

int GetClipBox(HDC a_DeviceContext, LPRECT a_Rect)
{
    const DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    DibSection* target = context != nullptr ? win32::gdi::DrawingTarget(*context) : nullptr;
    if (target == nullptr || a_Rect == nullptr)
    {
        return 0;
    }
    *a_Rect = win32::gdi::DrawingBox(*context, *target);
    return 2;
}

int GetROP2(HDC a_DeviceContext)
{
    const DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    return context != nullptr ? context->Rop2 : 0;
}

BOOL MoveToEx(HDC a_DeviceContext, int a_X, int a_Y, POINT* a_Previous)
{
    DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    if (context == nullptr)
    {
        return FALSE;
    }
    // The old position must be stored before it is overwritten; callers that do not need it pass
    // null.
    if (a_Previous != nullptr)
    {
        *a_Previous = context->Position;
    }
    context->Position = POINT{a_X, a_Y};
    return TRUE;
}

BOOL LineTo(HDC a_DeviceContext, int a_X, int a_Y)
{
    DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    if (context == nullptr)
    {
        return FALSE;
    }
    // Starts from the old position, so the update has to follow. Repeated calls draw a connected
    // chain.
    Line(*context, context->Position, POINT{a_X, a_Y});
    context->Position = POINT{a_X, a_Y};
    return TRUE;
}

BOOL DrawFocusRect(HDC a_DeviceContext, const RECT* a_Rect)
{
    const DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    DibSection* target = context != nullptr ? win32::gdi::DrawingTarget(*context) : nullptr;
    if (target == nullptr || a_Rect == nullptr || target->BitCount < 24)
    {
        return FALSE;
    }
    const RECT& r = *a_Rect;
    auto invert = [&](LONG a_X, LONG a_Y)
    {
        const RECT box = win32::gdi::DrawingBox(*context, *target);
        // Odd or even is decided by surface coordinates, not by the distance from the corner, so a
        // second call with the same rectangle picks the same pixels and restores them.
        if (((a_X + a_Y) & 1) == 0 && a_X >= box.left && a_X < box.right && a_Y >= box.top &&
            a_Y < box.bottom)
        {
            win32::gdi::WritePixel(*target, a_X, a_Y, ~win32::gdi::ReadPixel(*target, a_X, a_Y) & 0x00FFFFFF);
        }
    };
    for (LONG x = r.left; x < r.right; ++x)
    {
        invert(x, r.top);
        // In a rectangle one pixel high both rows are the same, and inverting twice would leave no
        // trace.
        if (r.bottom - 1 != r.top)
        {
            invert(x, r.bottom - 1);
        }
    }
    // The rows above already did the corners, so the columns skip the first and last row to avoid
    // inverting them back.
    for (LONG y = r.top + 1; y < r.bottom - 1; ++y)
    {
        invert(r.left, y);
        // The same guard for a rectangle one pixel wide.
        if (r.right - 1 != r.left)
        {
            invert(r.right - 1, y);
        }
    }
    return TRUE;
}

COLORREF SetPixel(HDC a_DeviceContext, int a_X, int a_Y, COLORREF a_Color)
{
    const DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    DibSection* target = context != nullptr ? win32::gdi::DrawingTarget(*context) : nullptr;
    if (target == nullptr)
    {
        return CLR_INVALID;
    }
    const RECT box = win32::gdi::DrawingBox(*context, *target);
    if (a_X < box.left || a_X >= box.right || a_Y < box.top || a_Y >= box.bottom)
    {
        return CLR_INVALID;
    }
    win32::gdi::WritePixel(*target, a_X, a_Y, a_Color & 0x00FFFFFF);
    // Reads the pixel back, so the caller gets the colour as the surface holds it.
    return win32::gdi::ReadPixel(*target, a_X, a_Y);
}

COLORREF GetPixel(HDC a_DeviceContext, int a_X, int a_Y)
{
    const DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    const DibSection* target = context != nullptr ? win32::gdi::DrawingTarget(*context) : nullptr;
    // Tests against the whole surface and not the drawing box, so pixels that drawing may not
    // change can still be read.
    if (target == nullptr || a_X < 0 || a_Y < 0 || a_X >= target->Width || a_Y >= target->Height)
    {
        return CLR_INVALID;
    }
    return win32::gdi::ReadPixel(*target, a_X, a_Y);
}

BOOL DrawFrameControl(HDC a_DeviceContext, LPRECT a_Rect, UINT a_Type, UINT a_State)
{
    const DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    if (context == nullptr || a_Rect == nullptr || (a_Type != DFC_BUTTON && a_Type != DFC_SCROLL))
    {
        return FALSE;
    }
    if (a_Type == DFC_SCROLL)
    {
        // The low byte names the arrow and the higher bits carry the state: 0x0201 is a pushed
        // down arrow. Of the kinds above DFCS_SCROLLRIGHT just the combo box's 5 is accepted.
        const UINT kind = a_State & 0xFF;
        if (kind != DFCS_SCROLLCOMBOBOX && kind > DFCS_SCROLLRIGHT)
        {
            return FALSE;
        }
        ArrowFrame(*context, *a_Rect, a_State, kind == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : kind);
        return TRUE;
    }
    // DFCS_BUTTONCHECK is 0 and has no bit to test, so a check box is what remains after the other
    // two. A state with both bits set is drawn as a push button.
    if ((a_State & DFCS_BUTTONPUSH) != 0)
    {
        PushFrame(*context, *a_Rect, a_State);
    }
    else if ((a_State & DFCS_BUTTONRADIO) != 0)
    {
        RadioFrame(*context, *a_Rect, a_State);
    }
    else
    {
        CheckFrame(*context, *a_Rect, a_State);
    }
    return TRUE;
}
