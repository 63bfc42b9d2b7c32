/*
 * Stores cursors made from two bit planes in a map keyed by the address of each stored picture.
 * CreateCursor copies the planes and gives out that address as the handle. The other functions
 * only look the handle up and do not follow it as a pointer, so a system cursor's identifier or
 * another unknown value is refused.
 */
#include "win32/Cursor.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace
{
struct CursorPicture
{
    SIZE Size{};
    POINT HotSpot{};
    std::vector<uint8_t> AndPlane;
    std::vector<uint8_t> XorPlane;
};

// Made cursors by handle; they live until destroyed (cursors outlive window resets).
std::map<HCURSOR, std::unique_ptr<CursorPicture>>& Pictures()
{
    static std::map<HCURSOR, std::unique_ptr<CursorPicture>> pictures;
    return pictures;
}
} // namespace

HCURSOR CreateCursor(HINSTANCE, int a_HotX, int a_HotY, int a_Width, int a_Height, const void* a_AndPlane,
                     const void* a_XorPlane)
{
    if (a_Width <= 0 || a_Height <= 0 || a_AndPlane == nullptr || a_XorPlane == nullptr)
    {
        return nullptr;
    }
    auto picture = std::make_unique<CursorPicture>();
    picture->Size = SIZE{a_Width, a_Height};
    picture->HotSpot = POINT{a_HotX, a_HotY};
    // Rows are rounded up to whole 16-bit words: a width of 17 takes (17 + 15) / 16 * 2 = 4 bytes,
    // so 10 rows need 40 bytes in each plane.
    const size_t bytes = static_cast<size_t>((a_Width + 15) / 16 * 2) * static_cast<size_t>(a_Height);
    picture->AndPlane.resize(bytes);
    picture->XorPlane.resize(bytes);
    std::memcpy(picture->AndPlane.data(), a_AndPlane, bytes);
    std::memcpy(picture->XorPlane.data(), a_XorPlane, bytes);
    // Taken before the move below, which leaves picture null.
    const auto handle = reinterpret_cast<HCURSOR>(picture.get());
    Pictures()[handle] = std::move(picture);
    return handle;
}

BOOL DestroyCursor(HCURSOR a_Cursor)
{
    return Pictures().erase(a_Cursor) != 0 ? TRUE : FALSE;
}

BOOL GetCursorPicture(HCURSOR a_Cursor, SIZE* a_Size, POINT* a_HotSpot)
{
    const auto found = Pictures().find(a_Cursor);
    if (found == Pictures().end())
    {
        return FALSE;
    }
    // Either output may be null when the caller does not want it.
    if (a_Size != nullptr)
    {
        *a_Size = found->second->Size;
    }
    if (a_HotSpot != nullptr)
    {
        *a_HotSpot = found->second->HotSpot;
    }
    return TRUE;
}
