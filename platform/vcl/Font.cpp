/*
 * Keeps the attributes of a font and tells one listener about changes. Each setter compares first,
 * so storing an equal value fires nothing. The point size is not stored but converted from and to
 * the height.
 */
#include "vcl/Font.h"

namespace vcl
{
namespace
{
// a_Value * a_Numerator / a_Denominator rounded to the nearest, halves away from 0.
int MulDivRounded(int a_Value, int a_Numerator, int a_Denominator)
{
    // Division truncates toward 0, so half the denominator is first added on the product's own
    // side: height -11 gives -792 - 48 = -840, over 96 is -8, thus 8 points.
    const int64_t product = int64_t{a_Value} * a_Numerator;
    const int64_t half = a_Denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / a_Denominator
                                         : (product - half) / a_Denominator);
}
} // namespace

void TFont::SetName(const std::string& a_Value)
{
    if (a_Value != m_Name)
    {
        m_Name = a_Value;
        Changed();
    }
}

void TFont::SetHeight(int a_Value)
{
    if (a_Value != m_Height)
    {
        m_Height = a_Value;
        Changed();
    }
}

int TFont::Size() const
{
    return -MulDivRounded(m_Height, 72, kScreenPixelsPerInch);
}

void TFont::SetSize(int a_Value)
{
    SetHeight(-MulDivRounded(a_Value, kScreenPixelsPerInch, 72));
}

void TFont::SetColor(TColor a_Value)
{
    if (a_Value != m_Color)
    {
        m_Color = a_Value;
        Changed();
    }
}

void TFont::SetStyle(TFontStyles a_Value)
{
    if (a_Value != m_Style)
    {
        m_Style = a_Value;
        Changed();
    }
}

void TFont::Assign(const TFont& a_Source)
{
    if (a_Source.m_Name == m_Name && a_Source.m_Height == m_Height && a_Source.m_Color == m_Color &&
        a_Source.m_Style == m_Style)
    {
        return;
    }
    m_Name = a_Source.m_Name;
    m_Height = a_Source.m_Height;
    m_Color = a_Source.m_Color;
    m_Style = a_Source.m_Style;
    // Fired after all four attributes are stored, so the handler sees the complete new font.
    Changed();
}

void TFont::Changed()
{
    if (m_OnChange.Method != nullptr)
    {
        m_OnChange(this);
    }
}
} // namespace vcl
