/*
 * Draws the message box symbols from plain GDI shapes, with no bitmap or icon resource. DrawIcon
 * picks the shapes for a symbol and paints the background shape first, then the mark on top of it.
 * Coordinates are offsets in a 32-pixel square added to the caller's corner, so the marks do not
 * scale with ICON_SIZE by themselves.
 */
#include "win32/MessageBoxIcon.h"

#include "win32/GdiPaint.h"
#include "win32/GdiText.h"

namespace
{
constexpr COLORREF STOP_RED = RGB(204, 0, 0);
constexpr COLORREF STOP_EDGE = RGB(128, 0, 0);
constexpr COLORREF WARNING_YELLOW = RGB(255, 204, 0);
constexpr COLORREF WARNING_EDGE = RGB(128, 96, 0);
constexpr COLORREF NOTE_BLUE = RGB(0, 64, 204);
constexpr COLORREF NOTE_EDGE = RGB(0, 32, 128);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

// Right and bottom are exclusive, as in FillRect: a span from x - 1 to x + 2 covers three pixels.
void Fill(HDC a_Dc, int a_Left, int a_Top, int a_Right, int a_Bottom, COLORREF a_Color)
{
    const RECT rect{a_Left, a_Top, a_Right, a_Bottom};
    HBRUSH brush = CreateSolidBrush(a_Color);
    FillRect(a_Dc, &rect, brush);
    DeleteObject(brush);
}

void Disc(HDC a_Dc, int a_X, int a_Y, COLORREF a_Inside, COLORREF a_Edge)
{
    HBRUSH brush = CreateSolidBrush(a_Inside);
    HPEN pen = CreatePen(PS_SOLID, 1, a_Edge);
    HGDIOBJ oldBrush = SelectObject(a_Dc, brush);
    HGDIOBJ oldPen = SelectObject(a_Dc, pen);
    Ellipse(a_Dc, a_X, a_Y, a_X + win32::msgbox::ICON_SIZE, a_Y + win32::msgbox::ICON_SIZE);
    // The old brush and pen go back first, because a GDI object must not be deleted while it is
    // selected into a device context.
    SelectObject(a_Dc, oldBrush);
    SelectObject(a_Dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// Two diagonals, three pixels thick, inside the disc.
void Cross(HDC a_Dc, int a_X, int a_Y)
{
    constexpr int INSET = 9;
    constexpr int SPAN = win32::msgbox::ICON_SIZE - 2 * INSET;
    // SPAN is 32 - 18 = 14, so 15 overlapping squares make each diagonal. One runs from (9, 9) to
    // (23, 23), the other from (9, 23) up to (23, 9).
    for (int step = 0; step <= SPAN; ++step)
    {
        const int x = a_X + INSET + step;
        Fill(a_Dc, x - 1, a_Y + INSET + step - 1, x + 2, a_Y + INSET + step + 2, WHITE);
        Fill(a_Dc, x - 1, a_Y + INSET + SPAN - step - 1, x + 2, a_Y + INSET + SPAN - step + 2, WHITE);
    }
}

// A triangle standing on its base, filled row by row, with an edge of a darker tone.
void Triangle(HDC a_Dc, int a_X, int a_Y)
{
    constexpr int TOP = 1;
    constexpr int BOTTOM = win32::msgbox::ICON_SIZE - 2;
    const int centre = a_X + win32::msgbox::ICON_SIZE / 2;
    for (int row = TOP; row <= BOTTOM; ++row)
    {
        // Half the width grows from 0 at row 1 to 15 at row 30; row 15 gives 14 * 15 / 29 = 7.
        // With the extra edge pixel on each side the last row spans all 32 pixels.
        const int half = (row - TOP) * (win32::msgbox::ICON_SIZE / 2 - 1) / (BOTTOM - TOP);
        const int y = a_Y + row;
        Fill(a_Dc, centre - half - 1, y, centre + half + 1, y + 1, WARNING_EDGE);
        // The last row keeps only the edge colour, which draws the base line.
        if (row < BOTTOM)
            Fill(a_Dc, centre - half, y, centre + half, y + 1, WARNING_YELLOW);
    }
    // The "!": a bar and a dot.
    Fill(a_Dc, centre - 2, a_Y + 10, centre + 2, a_Y + 22, BLACK);
    Fill(a_Dc, centre - 2, a_Y + 24, centre + 2, a_Y + 28, BLACK);
}

void Letter(HDC a_Dc, int a_X, int a_Y, const char* a_Letter)
{
    // A negative height asks for the height of the characters rather than of the line cell.
    HFONT font = CreateFontA(-26, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    HGDIOBJ oldFont = SelectObject(a_Dc, font);
    // The background mode and the white text colour stay set in the device context afterwards; a
    // caller that draws more text must set its own.
    SetBkMode(a_Dc, TRANSPARENT);
    SetTextColor(a_Dc, WHITE);
    RECT rect{a_X, a_Y, a_X + win32::msgbox::ICON_SIZE, a_Y + win32::msgbox::ICON_SIZE};
    DrawTextA(a_Dc, a_Letter, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(a_Dc, oldFont);
    DeleteObject(font);
}

// The "i": a dot over a bar, so that it reads in any face.
void InformationMark(HDC a_Dc, int a_X, int a_Y)
{
    const int centre = a_X + win32::msgbox::ICON_SIZE / 2;
    Fill(a_Dc, centre - 2, a_Y + 7, centre + 2, a_Y + 11, WHITE);
    Fill(a_Dc, centre - 2, a_Y + 13, centre + 2, a_Y + 25, WHITE);
    // The short stroke at the top left and the wide one at the foot are the serifs of the letter.
    Fill(a_Dc, centre - 4, a_Y + 13, centre - 2, a_Y + 15, WHITE);
    Fill(a_Dc, centre - 4, a_Y + 23, centre + 4, a_Y + 25, WHITE);
}
} // namespace

namespace win32::msgbox
{
void DrawIcon(HDC a_Dc, int a_X, int a_Y, Icon a_Icon)
{
    switch (a_Icon)
    {
    case Icon::Stop:
        Disc(a_Dc, a_X, a_Y, STOP_RED, STOP_EDGE);
        Cross(a_Dc, a_X, a_Y);
        break;
    case Icon::Exclamation:
        Triangle(a_Dc, a_X, a_Y);
        break;
    case Icon::Question:
        Disc(a_Dc, a_X, a_Y, NOTE_BLUE, NOTE_EDGE);
        Letter(a_Dc, a_X, a_Y, "?");
        break;
    case Icon::Information:
        Disc(a_Dc, a_X, a_Y, NOTE_BLUE, NOTE_EDGE);
        InformationMark(a_Dc, a_X, a_Y);
        break;
    case Icon::None:
        break;
    }
}
} // namespace win32::msgbox
