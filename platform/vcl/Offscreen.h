#pragma once
// A 32-bit drawing surface of a given size in a memory device context, for painting
// that goes elsewhere afterwards; freed with the object. Its pixels start black.

#include "win32/Gdi.h"

#include <cstdint>

namespace vcl
{
class TOffscreen
{
public:
    // a_Like: a context the memory context is made compatible with (may be null).
    TOffscreen(HDC a_Like, int a_Width, int a_Height);
    ~TOffscreen();
    TOffscreen(const TOffscreen&) = delete;
    TOffscreen& operator=(const TOffscreen&) = delete;

    HDC Context() const { return m_Context; }
    // The pixels, top row first, blue in the lowest byte; null when the surface could
    // not be made (drawing into the context then changes nothing).
    uint32_t* Pixels() const { return m_Pixels; }

private:
    HDC m_Context;
    HBITMAP m_Bitmap = nullptr;
    HGDIOBJ m_Previous = nullptr;
    uint32_t* m_Pixels = nullptr;
};
} // namespace vcl
