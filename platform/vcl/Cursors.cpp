/*
 * Turns cursor numbers into handles. CursorHandle asks the program's table first, then the
 * system's shapes, and for the two drag shapes falls back to cursors built from the text pictures
 * below. Drawn cursors are kept in a map of their own, so clearing the program's table does not
 * touch them.
 */
#include "vcl/Cursors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

namespace vcl
{
namespace
{
std::map<TCursor, HCURSOR>& ScreenCursors()
{
    static std::map<TCursor, HCURSOR> cursors;
    return cursors;
}

// A 32 x 32 cursor from a picture of up to 32 rows: "X" black, "o" white, others the
// screen.
template <size_t N> HCURSOR DrawnCursor(const std::array<const char*, N>& a_Rows, int a_HotX, int a_HotY)
{
    static_assert(N <= 32);
    constexpr int kSize = 32;
    std::array<uint8_t, kSize * kSize / 8> andPlane{};
    std::array<uint8_t, kSize * kSize / 8> xorPlane{};
    // A set AND bit with a clear XOR bit leaves the screen as it is, so the picture starts out
    // fully transparent. "X" clears the AND bit for black; "o" clears it and sets the XOR bit for
    // white.
    andPlane.fill(0xFF);
    for (int y = 0; y < static_cast<int>(N); ++y)
    {
        // Rows may be shorter than 32; the loop stops at the terminator and the rest of the row
        // stays transparent.
        for (int x = 0; x < kSize && a_Rows[static_cast<size_t>(y)][x] != '\0'; ++x)
        {
            const char pixel = a_Rows[static_cast<size_t>(y)][x];
            // A row takes 4 bytes, with the leftmost pixel in the highest bit. The pixel x = 10, y
            // = 2 is in byte 2 * 4 + 1 = 9, under the mask 0x80 >> 2 = 0x20.
            const size_t byte = static_cast<size_t>(y * (kSize / 8) + x / 8);
            const auto bit = static_cast<uint8_t>(0x80U >> (x % 8));
            if (pixel == 'X' || pixel == 'o')
            {
                andPlane[byte] = static_cast<uint8_t>(andPlane[byte] & ~bit);
            }
            if (pixel == 'o')
            {
                xorPlane[byte] = static_cast<uint8_t>(xorPlane[byte] | bit);
            }
        }
    }
    return CreateCursor(nullptr, a_HotX, a_HotY, kSize, kSize, andPlane.data(), xorPlane.data());
}

constexpr std::array<const char*, 21> kDragRows = {"X",
                                                   "XX",
                                                   "XoX",
                                                   "XooX",
                                                   "XoooX",
                                                   "XooooX",
                                                   "XoooooX",
                                                   "XooooooX",
                                                   "XoooooooX",
                                                   "XooooXXXXX",
                                                   "XooXooX",
                                                   "XoX XooX",
                                                   "XX  XooX",
                                                   "X    XooX",
                                                   "     XooX",
                                                   "      XooX XXXXXXXX",
                                                   "      XX  XooooooX",
                                                   "           XooooooX",
                                                   "           XooooooX",
                                                   "           XooooooX",
                                                   "           XXXXXXXX"};
constexpr std::array<const char*, 18> kNoDropRows = {
    "      XXXXXX",      "    XXooooooXX",    "   XooXXXXXXooX",   "  XoXX      XXoX",  " XoX         XoX",
    " XoXX         XoX", "XoXoX         XoX", "XoX XoX       XoX", "XoX  XoX      XoX", "XoX   XoX     XoX",
    "XoX    XoX    XoX", "XoX     XoX   XoX", " XoX     XoX XoX",  " XoX      XoXXoX",  "  XoXX     XXoX",
    "   XooXXXXXXooX",   "    XXooooooXX",    "      XXXXXX"};

// The layer's own shapes, made on first use.
HCURSOR LayerCursor(TCursor a_Cursor)
{
    static std::map<TCursor, HCURSOR> drawn;
    // A kept handle is used again only while GetCursorPicture still succeeds for it; otherwise the
    // shape is drawn anew and replaces the entry.
    if (const auto found = drawn.find(a_Cursor);
        found != drawn.end() && GetCursorPicture(found->second, nullptr, nullptr))
    {
        return found->second;
    }
    // The hot spot is the arrow's tip for crDrag and the middle of the circle for the other shape.
    // CursorHandle passes only these two numbers.
    const HCURSOR cursor = a_Cursor == crDrag ? DrawnCursor(kDragRows, 0, 0) : DrawnCursor(kNoDropRows, 8, 8);
    drawn[a_Cursor] = cursor;
    return cursor;
}
} // namespace

void SetScreenCursor(TCursor a_Cursor, HCURSOR a_Handle)
{
    // Registering a number again replaces its handle and does not destroy the earlier one.
    ScreenCursors()[a_Cursor] = a_Handle;
}

void ResetScreenCursors()
{
    ScreenCursors().clear();
}

HCURSOR CursorHandle(TCursor a_Cursor)
{
    // The table wins over the built-in numbers too: a handle registered as crDrag replaces the
    // drawn arrow until ResetScreenCursors.
    if (const auto own = ScreenCursors().find(a_Cursor); own != ScreenCursors().end())
    {
        return own->second;
    }
    switch (a_Cursor)
    {
    case crHSplit:
        return LoadCursorA(nullptr, IDC_SIZEWE);
    case crCross:
        return LoadCursorA(nullptr, IDC_CROSS);
    case crIBeam:
        return LoadCursorA(nullptr, IDC_IBEAM);
    case crHourGlass:
        return LoadCursorA(nullptr, IDC_WAIT);
    case crHandPoint:
        return LoadCursorA(nullptr, IDC_HAND);
    case crDrag:
    case crNoDrop:
        return LayerCursor(a_Cursor);
    default:
        return LoadCursorA(nullptr, IDC_ARROW);
    }
}
} // namespace vcl
