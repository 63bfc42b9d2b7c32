#include "vcl/Dib.h"

#include "vcl/DibBmp.h"

namespace vcl
{
void TDIB::SetSize(int a_Width, int a_Height, int a_BitCount)
{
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
    return m_Bits.data() + static_cast<size_t>(m_Height - 1 - a_Y) * static_cast<size_t>(m_WidthBytes);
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
        const int shift = 8 - m_BitCount - bit % 8;
        return (row[bit / 8] >> shift) & ((1u << m_BitCount) - 1);
    }
    }
}

uint32_t TDIB::PixelRgb(int a_X, int a_Y) const
{
    const uint32_t raw = Pixel(a_X, a_Y);
    const auto expand5 = [](uint32_t a_Value) { return (a_Value << 3) | (a_Value >> 2); };
    switch (m_BitCount)
    {
    case 32:
        return raw & 0xFFFFFF;
    case 24:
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
    m_Bits = a_Source.m_Bits;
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
