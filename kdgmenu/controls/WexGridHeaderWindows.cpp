/*
 * Two borderless top-level windows and a few code-drawn pictures serve a grid header during a
 * column drag. Both windows turn themselves from child into pop-up in CreateParams, start hidden
 * and refuse activation on a mouse click. The caller gives them content and size first, through
 * SetColumn or SetHeaderHeight, and then switches them with ShowPopupWindow. The sort symbols sit
 * in one module-wide array that is filled on the first request and emptied by a finalization
 * procedure, so references to them are valid only until then.
 */
#include "WexGridHeaderWindows.h"

#include "WexCustomGrid2.h"

#include "Finalize.h"

#include "win32/Cursor.h"
#include "win32/Message.h"
#include "win32/Window.h"

#include <array>
#include <memory>

namespace
{
// WS_CHILD has to go because it excludes WS_POPUP, and without a parent Left and Top count in
// screen coordinates. ExStyle is overwritten, not merged, so extended styles set by the base class
// are dropped; the tool window style keeps the helper off the taskbar.
template <class Params> void MakePopup(Params& a_Params)
{
    a_Params.Style = (a_Params.Style & ~WS_CHILD) | WS_POPUP;
    a_Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    a_Params.WndParent = nullptr;
}

// The bevelled symbols: "S" shadow, "L" light, "." face.
constexpr std::array<const char*, 7> kAscending = {"...SL...", "...SL...", "..S..L..", "..S..L..",
                                                   ".S....L.", ".S....L.", "LLLLLLLL"};
constexpr std::array<const char*, 7> kDescending = {"SSSSSSSS", ".S....L.", ".S....L.", "..S..L..",
                                                    "..S..L..", "...SL...", "...SL..."};
constexpr std::array<const char*, 7> kNoSort = {"SL.....SL", ".SL...SL.", "..SL.SL..", "...SLL...",
                                                "..SL.SL..", ".SL...SL.", "SL.....SL"};

// Draws one part of a symbol: pixels whose letter equals a_Part turn black, the rest stay white.
// The width comes from the first row, 8 for the two triangles and 9 for the cross, so the other
// rows must be at least as long or the loop reads past their end.
std::unique_ptr<vcl::TBitmap> MakeSymbol(const std::array<const char*, 7>& a_Rows, char a_Part)
{
    auto bitmap = std::make_unique<vcl::TBitmap>();
    const int width = static_cast<int>(std::char_traits<char>::length(a_Rows[0]));
    bitmap->SetSize(width, static_cast<int>(a_Rows.size()));
    bitmap->Canvas().Brush().Color = vcl::clWhite;
    bitmap->Canvas().FillRect({0, 0, width, static_cast<int>(a_Rows.size())});
    for (size_t y = 0; y < a_Rows.size(); ++y)
        for (int x = 0; x < width; ++x)
            if (a_Rows[y][x] == a_Part)
                bitmap->Canvas().SetPixel(x, static_cast<int>(y), vcl::clBlack);
    return bitmap;
}

// A four-way arrow, 32 x 32, hot spot in the middle.
HCURSOR MakeColumnMoveCursor()
{
    constexpr int kSize = 32;
    std::array<uint8_t, kSize * kSize / 8> andPlane{};
    std::array<uint8_t, kSize * kSize / 8> xorPlane{};
    // An AND bit of 1 with an XOR bit of 0 leaves the screen pixel as it is, so the cursor starts
    // fully transparent.
    andPlane.fill(0xFF);
    // Makes one pixel white: AND bit 0, XOR bit 1. Rows are 4 bytes wide with the leftmost pixel
    // in the highest bit, so put(4, 16) touches byte 64 with mask 0x08.
    auto put = [&](int a_X, int a_Y)
    {
        const size_t byte = static_cast<size_t>(a_Y * (kSize / 8) + a_X / 8);
        const auto bit = static_cast<uint8_t>(0x80U >> (a_X % 8));
        andPlane[byte] = static_cast<uint8_t>(andPlane[byte] & ~bit);
        xorPlane[byte] = static_cast<uint8_t>(xorPlane[byte] | bit);
    };
    // The shaft runs over columns 4 to 27 of row 16.
    for (int x = 4; x < 28; ++x)
        put(x, 16);
    // Each step adds a taller pixel column further inwards at both ends: step 1 covers rows 15 to
    // 17 in columns 5 and 26, step 4 covers rows 12 to 20 in columns 8 and 23.
    for (int step = 1; step < 5; ++step)
        for (int y = 16 - step; y <= 16 + step; ++y)
        {
            put(4 + step, y);
            put(27 - step, y);
        }
    return CreateCursor(nullptr, 16, 16, kSize, kSize, andPlane.data(), xorPlane.data());
}
using SortSymbols = std::array<std::unique_ptr<vcl::TBitmap>, 6>;
// Made on first use, freed with the application's finalization.
SortSymbols MODULE_SortSymbols;

// Leaves the array empty, which SortSymbolBitmap reads as not made yet.
void FreeSortSymbols()
{
    for (std::unique_ptr<vcl::TBitmap>& symbol : MODULE_SortSymbols)
        symbol.reset();
}
} // namespace

// The window is shown through SetWindowPos with SWP_NOACTIVATE before SetVisible brings the
// property in line. When the state already matches nothing happens, not even a move. Hiding also
// passes SWP_NOMOVE, as the conditional covers both flags.
void ShowPopupWindow(vcl::TWinControl& a_Window, bool a_Show)
{
    if (a_Show == a_Window.Visible())
    {
        return;
    }
    SetWindowPos(a_Window.Handle(), HWND_TOP, a_Window.Left(), a_Window.Top(), 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | (a_Show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW | SWP_NOMOVE));
    a_Window.SetVisible(a_Show);
}

const vcl::TBitmap& SortSymbolBitmap(int a_Kind, bool a_Light)
{
    // Slot 0 stands for the whole array, because all six slots are filled and freed together.
    if (!MODULE_SortSymbols[0])
    {
        MODULE_SortSymbols = {MakeSymbol(kAscending, 'L'),  MakeSymbol(kAscending, 'S'),
                              MakeSymbol(kDescending, 'L'), MakeSymbol(kDescending, 'S'),
                              MakeSymbol(kNoSort, 'L'),     MakeSymbol(kNoSort, 'S')};
        ActivateFinalizeProcedure(&FreeSortSymbols);
    }
    // Light and shadow alternate per kind, so kind 1 with the shadow part gives 1 * 2 + 1 = 3. The
    // index is not checked: a_Kind must be 0, 1 or 2.
    return *MODULE_SortSymbols[static_cast<size_t>(a_Kind * 2 + (a_Light ? 0 : 1))];
}

void RegisterColumnMoveCursor()
{
    // The static makes the cursor once; later calls register the same handle again.
    static const HCURSOR cursor = MakeColumnMoveCursor();
    vcl::SetScreenCursor(crColumnMove, cursor);
}

// Without an owner component, whoever creates the window must free it. The header is only borrowed
// and has to outlive it, since SetColumn and Paint go through it.
TWexFloatingColumn::TWexFloatingColumn(TWexGridHeader* a_Header)
    : vcl::TCustomControl(nullptr), m_Header(a_Header)
{
    SetVisible(false);
}

// The column is borrowed too, so pass null before it is destroyed. Null keeps the old bounds and
// only makes the next paint draw nothing.
void TWexFloatingColumn::SetColumn(TWexGridColumn* a_Column)
{
    m_Column = a_Column;
    if (a_Column != nullptr)
    {
        SetBounds(Left(), Top(), a_Column->Width(), m_Header->Height());
    }
    Invalidate();
}

void TWexFloatingColumn::CreateParams(TCreateParams& a_Params)
{
    vcl::TCustomControl::CreateParams(a_Params);
    MakePopup(a_Params);
}

void TWexFloatingColumn::Paint()
{
    if (m_Column == nullptr)
    {
        return;
    }
    TWexCustomGrid2& grid = *m_Header->GetGrid();
    // The state belongs to the column itself, not to this copy. It is zero only while the grid's
    // own header routines draw here, and it is put back on the normal and on the exception path,
    // or the real header would lose it.
    const uint8_t state = m_Column->PaintState;
    m_Column->PaintState = 0;
    try
    {
        grid.DrawHeaderCell(Canvas(), ClientRect(), *m_Column);
        grid.DrawHeaderText(Canvas(), ClientRect(), *m_Column);
    }
    catch (...)
    {
        m_Column->PaintState = state;
        throw;
    }
    m_Column->PaintState = state;
}

void TWexFloatingColumn::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_MOUSEACTIVATE)
    {
        // MA_NOACTIVATE still lets the mouse message through; it only keeps the activation where
        // it is.
        a_Message.Result = MA_NOACTIVATE;
        return;
    }
    vcl::TCustomControl::WndProc(a_Message);
}

TWexDropArrows::TWexDropArrows(TWexGridHeader*) : vcl::TCustomControl(nullptr)
{
    SetVisible(false);
    SetColor(vcl::clRed);
}

// Both outlines have 8 points, which SetHeaderHeight relies on when it splits the list. For a
// height of 20 the down arrow ends at y 10 and the up arrow spans y 28 to 39.
std::vector<POINT> TWexDropArrows::ArrowPoints(int a_HeaderHeight)
{
    std::vector<POINT> points = {{4, 9}, {0, 5}, {3, 5}, {3, 0}, {6, 0}, {6, 5}, {9, 5}, {4, 10}};
    for (const POINT point : {POINT{4, 9}, POINT{-1, 14}, POINT{3, 14}, POINT{3, 19}, POINT{6, 19},
                              POINT{6, 14}, POINT{10, 14}, POINT{4, 8}})
    {
        points.push_back(POINT{point.x, point.y + a_HeaderHeight});
    }
    return points;
}

void TWexDropArrows::SetHeaderHeight(int a_Height)
{
    // The bounds are set on every call, but the region is rebuilt only for a new height. The
    // initial -1 makes the first real height count as new.
    SetBounds(Left(), Top(), kWidth, 20 + a_Height);
    if (a_Height == m_HeaderHeight)
    {
        return;
    }
    m_HeaderHeight = a_Height;
    const std::vector<POINT> points = ArrowPoints(a_Height);
    const HRGN down = CreatePolygonRgn(points.data(), 8, WINDING);
    const HRGN up = CreatePolygonRgn(points.data() + 8, 8, WINDING);
    // CombineRgn needs an existing region as its target, hence the empty rectangle. The result is
    // a copy, so the two sources can be deleted afterwards.
    const HRGN both = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(both, down, up, RGN_OR);
    DeleteObject(down);
    DeleteObject(up);
    SetWindowRgn(Handle(), both, TRUE); // the window owns the region
}

void TWexDropArrows::CreateParams(TCreateParams& a_Params)
{
    vcl::TCustomControl::CreateParams(a_Params);
    MakePopup(a_Params);
}

void TWexDropArrows::Paint()
{
    Canvas().Brush().Color = vcl::clRed;
    // Filling everything is enough, because the window region cuts the red down to the arrows.
    Canvas().FillRect(ClientRect());
}

void TWexDropArrows::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_MOUSEACTIVATE)
    {
        a_Message.Result = MA_NOACTIVATE;
        return;
    }
    vcl::TCustomControl::WndProc(a_Message);
}
