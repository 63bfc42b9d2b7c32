/*
 * Holds an image whose pixels live in one of two places: a byte vector, or a GDI DIB section once
 * the canvas has been taken. Both use the same bottom-up layout, so row and pixel access work on
 * either. Changing the size or colours, or assigning another image, drops the section, and the
 * next call for the canvas builds a new one from the current state. Pixel reads are bounds-checked
 * through the row lookup.
 */
#include "vcl/Dib.h"

#include "vcl/Canvas.h"
#include "vcl/DibBmp.h"

#include "win32/GdiBitmap.h"

#include <cstring>

namespace vcl
{
TDIB::TDIB() = default;

TDIB::~TDIB() noexcept(false)
{
    // The canvas was made on m_Context, so it goes before the context is deleted.
    m_Canvas.reset();
    DropSection(false);
    if (m_Context != nullptr)
    {
        DeleteDC(m_Context);
    }
}

TCanvas& TDIB::Canvas()
{
    // The context and canvas are made once and kept; only the section is rebuilt, so a canvas
    // reference stays good across size changes.
    if (m_Context == nullptr)
    {
        m_Context = CreateCompatibleDC(nullptr);
        m_Canvas = std::make_unique<TCanvas>(m_Context);
    }
    if (m_Section == nullptr && !Empty())
    {
        MakeSection();
    }
    return *m_Canvas;
}

void TDIB::SetColors(std::vector<uint32_t> a_Colors)
{
    // A section takes its colour table when it is created, so new colours need a new section; the
    // pixels move back to m_Bits first.
    DropSection(true);
    m_Colors = std::move(a_Colors);
}

void TDIB::MakeSection()
{
    struct
    {
        BITMAPINFOHEADER Header;
        RGBQUAD Colors[256];
    } info{};
    // A positive height means bottom-up rows, the order of m_Bits, which lets the pixels be copied
    // as one block.
    info.Header = {
        sizeof(BITMAPINFOHEADER), m_Width, m_Height, 1, static_cast<WORD>(m_BitCount), BI_RGB, 0, 0, 0, 0, 0};
    const size_t colors = std::min<size_t>(m_Colors.size(), 256);
    // GDI reads a count of 0 as a full table at these depths, so an empty table is passed as one
    // black entry.
    info.Header.biClrUsed = m_BitCount <= 8 ? static_cast<DWORD>(std::max<size_t>(colors, 1)) : 0;
    for (size_t index = 0; index < colors; ++index)
    {
        const uint32_t color = m_Colors[index];
        info.Colors[index] = {static_cast<BYTE>(color), static_cast<BYTE>(color >> 8),
                              static_cast<BYTE>(color >> 16), 0};
    }
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(m_Context, reinterpret_cast<const BITMAPINFO*>(&info),
                                             DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr)
    {
        // The pixels stay in m_Bits, and the next Canvas call tries again.
        return;
    }
    std::memcpy(bits, m_Bits.data(), m_Bits.size());
    // The context's former bitmap is kept because DropSection has to select it back.
    m_ContextBitmap = SelectObject(m_Context, section);
    m_Section = section;
    m_SectionBits = static_cast<uint8_t*>(bits);
    // Swapping with an empty vector releases the memory, which clear() need not do.
    std::vector<uint8_t>().swap(m_Bits);
}

void TDIB::DropSection(bool a_Keep)
{
    if (m_Section == nullptr)
    {
        return;
    }
    if (a_Keep)
    {
        // Copied before DeleteObject, which frees the section's memory.
        m_Bits.assign(m_SectionBits,
                      m_SectionBits + static_cast<size_t>(m_WidthBytes) * static_cast<size_t>(m_Height));
    }
    // A bitmap must not be deleted while it is selected into a context.
    SelectObject(m_Context, m_ContextBitmap);
    DeleteObject(m_Section);
    m_Section = nullptr;
    m_SectionBits = nullptr;
}

void TDIB::SetSize(int a_Width, int a_Height, int a_BitCount)
{
    DropSection(true); // a refused bit count keeps the picture as it was
    if (a_Width <= 0 || a_Height <= 0)
    {
        m_Width = m_Height = m_BitCount = m_WidthBytes = 0;
        m_Bits.clear();
        return;
    }
    switch (a_BitCount)
    {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        throw EInvalidGraphic("Invalid bit count");
    }
    m_Width = a_Width;
    m_Height = a_Height;
    m_BitCount = a_BitCount;
    // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, 16 bytes. The 64-bit product keeps a large width from overflowing.
    m_WidthBytes = static_cast<int>(((static_cast<int64_t>(a_Width) * a_BitCount + 31) / 32) * 4);
    m_Bits.assign(static_cast<size_t>(m_WidthBytes) * static_cast<size_t>(a_Height), 0);
}

uint8_t* TDIB::ScanLine(int a_Y)
{
    return const_cast<uint8_t*>(static_cast<const TDIB*>(this)->ScanLine(a_Y));
}

const uint8_t* TDIB::ScanLine(int a_Y) const
{
    if (a_Y < 0 || a_Y >= m_Height)
        return nullptr;
    return Data() + static_cast<size_t>(m_Height - 1 - a_Y) * static_cast<size_t>(m_WidthBytes);
}

uint32_t TDIB::Pixel(int a_X, int a_Y) const
{
    const uint8_t* row = ScanLine(a_Y);
    if (!row || a_X < 0 || a_X >= m_Width)
        return 0;
    switch (m_BitCount)
    {
    case 32:
    {
        const uint8_t* p = row + a_X * 4;
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    case 24:
    {
        const uint8_t* p = row + a_X * 3;
        return p[2] | (p[1] << 8) | (p[0] << 16);
    }
    case 16:
        return row[a_X * 2] | (row[a_X * 2 + 1] << 8);
    case 8:
        return row[a_X];
    default:
    {
        const int bit = a_X * m_BitCount;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 2 gives bit 8, byte 1 and
        // shift 4, the upper half of that byte.
        const int shift = 8 - m_BitCount - bit % 8;
        return (row[bit / 8] >> shift) & ((1u << m_BitCount) - 1);
    }
    }
}

uint32_t TDIB::PixelRgb(int a_X, int a_Y) const
{
    const uint32_t raw = Pixel(a_X, a_Y);
    // Repeats the top bits in the low ones so that the range is filled: 31 becomes 248 | 7 = 255,
    // and 0 stays 0.
    const auto expand5 = [](uint32_t a_Value) { return (a_Value << 3) | (a_Value >> 2); };
    switch (m_BitCount)
    {
    case 32:
        return raw & 0xFFFFFF;
    case 24:
        // Pixel puts red lowest at 24 bits, so red and blue change places here.
        return ((raw & 0xFF) << 16) | (raw & 0xFF00) | ((raw >> 16) & 0xFF);
    case 16:
        return (expand5((raw >> 10) & 31) << 16) | (expand5((raw >> 5) & 31) << 8) | expand5(raw & 31);
    default:
        return raw < m_Colors.size() ? m_Colors[raw] & 0xFFFFFF : 0;
    }
}

uint32_t TDIB::EffectiveTransparentColor() const
{
    if (m_TransparentMode == TTransparentMode::tmFixed)
        return static_cast<uint32_t>(m_TransparentColor) & 0xFFFFFF;
    // An empty image gives 0, since row -1 is outside it.
    return Pixel(0, m_Height - 1);
}

void TDIB::Assign(const TDIB& a_Source)
{
    if (&a_Source == this)
        return;
    m_Width = a_Source.m_Width;
    m_Height = a_Source.m_Height;
    m_BitCount = a_Source.m_BitCount;
    m_WidthBytes = a_Source.m_WidthBytes;
    // The size fields already describe the source, so the old pixels could not be moved back
    // correctly here; they are discarded.
    DropSection(false);
    m_Bits.assign(a_Source.Data(), a_Source.Data() + static_cast<size_t>(a_Source.m_WidthBytes) *
                                                         static_cast<size_t>(a_Source.m_Height));
    m_Colors = a_Source.m_Colors;
    m_Transparent = a_Source.m_Transparent;
    m_TransparentMode = a_Source.m_TransparentMode;
    m_TransparentColor = a_Source.m_TransparentColor;
}

void TDIB::LoadFromStream(TStream& a_Stream)
{
    ReadBmp(a_Stream, *this);
}

void TDIB::SaveToStream(TStream& a_Stream) const
{
    WriteBmp(a_Stream, *this);
}

void TDIB::LoadFromFile(const std::string& a_FileName)
{
    TFileStream stream(a_FileName, TFileMode::fmOpenRead);
    LoadFromStream(stream);
}

void TDIB::SaveToFile(const std::string& a_FileName) const
{
    TFileStream stream(a_FileName, TFileMode::fmCreate);
    SaveToStream(stream);
}
} // namespace vcl
