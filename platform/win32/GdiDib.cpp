/*
 * Checks a caller's bitmap description and turns it into a DibSection, which CreateDIBSection
 * wraps as a bitmap object. DescribeDib checks the header before reading colours, as the table's
 * size follows from the bit count accepted there. It leaves the pixels to its caller:
 * CreateDIBSection fills them with zeros.
 */
#include "win32/GdiBitmap.h"

#include "win32/GdiObjects.h"

#include <cstring>
#include <limits>

namespace
{
constexpr DWORD kHeaderSize = sizeof(BITMAPINFOHEADER);
// Larger sections are refused rather than allocated.
constexpr size_t kMaximumBytes = size_t{1} << 28;

bool IsOfferedBitCount(WORD a_BitCount)
{
    return a_BitCount == 1 || a_BitCount == 4 || a_BitCount == 8 || a_BitCount == 24 || a_BitCount == 32;
}

// The header's picture, or false when it describes one this layer does not make.
bool DescribeSection(const BITMAPINFOHEADER& a_Header, win32::gdi::DibSection* a_Section)
{
    // A biSize above the plain header's is accepted, as ReadColors skips by biSize. The lowest
    // LONG is refused because it cannot be negated, and a zero height because the limit below
    // divides by it.
    if (a_Header.biSize < kHeaderSize || a_Header.biWidth <= 0 || a_Header.biHeight == 0 ||
        a_Header.biHeight == std::numeric_limits<LONG>::min() || a_Header.biPlanes != 1 ||
        a_Header.biCompression != BI_RGB || !IsOfferedBitCount(a_Header.biBitCount))
    {
        return false;
    }
    a_Section->Width = a_Header.biWidth;
    a_Section->Height = a_Header.biHeight < 0 ? -a_Header.biHeight : a_Header.biHeight;
    a_Section->TopDown = a_Header.biHeight < 0;
    a_Section->BitCount = a_Header.biBitCount;
    // Rows round up to whole groups of 32 bits: 10 pixels of 24 bits need 30 bytes and get 32.
    a_Section->Stride = (static_cast<size_t>(a_Section->Width) * a_Header.biBitCount + 31) / 32 * 4;
    // Dividing the limit avoids a product that could overflow.
    return a_Section->Stride <= kMaximumBytes / static_cast<size_t>(a_Section->Height);
}

bool ReadColors(const BITMAPINFO& a_Info, win32::gdi::DibSection* a_Section)
{
    if (a_Section->BitCount > 8)
    {
        return true;
    }
    const DWORD tableSize = DWORD{1} << a_Section->BitCount;
    const DWORD count = a_Info.bmiHeader.biClrUsed != 0 ? a_Info.bmiHeader.biClrUsed : tableSize;
    // At 4 bits the table has 16 entries: biClrUsed 0 reads 16, 10 reads 10, and 17 is refused.
    if (count > tableSize)
    {
        return false;
    }
    a_Section->Colors.resize(count);
    const BYTE* table = reinterpret_cast<const BYTE*>(&a_Info) + a_Info.bmiHeader.biSize;
    std::memcpy(a_Section->Colors.data(), table, count * sizeof(RGBQUAD));
    return true;
}
} // namespace

namespace win32::gdi
{
bool DescribeDib(const BITMAPINFO& a_Info, DibSection& a_Section)
{
    return DescribeSection(a_Info.bmiHeader, &a_Section) && ReadColors(a_Info, &a_Section);
}
} // namespace win32::gdi

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* a_Info, UINT a_Usage, void** a_Bits, HANDLE a_Section, DWORD)
{
    // Cleared first, so each failure below leaves the caller a null pointer.
    if (a_Bits != nullptr)
    {
        *a_Bits = nullptr;
    }
    auto section = std::make_unique<win32::gdi::DibSection>();
    if (a_Info == nullptr || a_Usage != DIB_RGB_COLORS || a_Section != nullptr ||
        !win32::gdi::DescribeDib(*a_Info, *section))
    {
        return nullptr;
    }
    section->Pixels.assign(section->Stride * static_cast<size_t>(section->Height), 0);
    // The pointer stays good after the moves below, since they hand over the section without
    // moving its pixel storage. Resizing Pixels later would break it.
    if (a_Bits != nullptr)
    {
        *a_Bits = section->Pixels.data();
    }
    win32::gdi::Object bitmap(win32::gdi::ObjectKind::Bitmap);
    bitmap.Pixels = std::move(section);
    return AddObject(std::move(bitmap));
}
