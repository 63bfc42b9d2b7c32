/*
 * Keeps a button's glyph, caption and hint in step with the name of its kind. SetKind loads all
 * three from the shared resource, while a glyph or a caption set from elsewhere turns the name
 * back to custom. Both the load and an outside change of the caption end in WndProc, so
 * m_LoadingKind tells them apart.
 */
#include "WexGlyphButton2.h"

#include "ControlHelp.h"
#include "WexKindResource.h"

#include "vcl/ControlMessages.h"
#include "vcl/SysUtils.h"

namespace
{
constexpr const char* kHelpKind = "WK_HELP";
} // namespace

TWexGlyphButton2::TWexGlyphButton2(vcl::TComponent* a_Owner) : TWexButton2(a_Owner)
{
}

TWexGlyphButton2::~TWexGlyphButton2() noexcept(false) = default;

void TWexGlyphButton2::SetGlyph(const vcl::TBitmap& a_Value)
{
    m_Glyph.Assign(a_Value);
    m_Glyph.SetTransparent(true);
    m_Kind = kCustomKind;
    Invalidate();
}

void TWexGlyphButton2::SetKind(const std::string& a_Value)
{
    if (a_Value == m_Kind)
    {
        return;
    }
    if (a_Value == kCustomKind)
    {
        m_Kind = a_Value;
        return;
    }
    // IndexOf gives a negative index for a name the resource lacks, and the load below needs a
    // valid one.
    const int index = GetKindResource().IndexOf(a_Value);
    if (index < 0)
    {
        m_Kind = kCustomKind;
        return;
    }
    LoadPropertiesFromKind(index);
    m_Kind = a_Value;
}

void TWexGlyphButton2::SetMargin(int a_Value)
{
    if (a_Value != m_Margin)
    {
        m_Margin = a_Value;
        Invalidate();
    }
}

void TWexGlyphButton2::SetSpacing(int a_Value)
{
    if (a_Value != m_Spacing)
    {
        m_Spacing = a_Value;
        Invalidate();
    }
}

void TWexGlyphButton2::LoadPropertiesFromKind(int a_Index)
{
    const TWexKinds& kinds = GetKindResource().WexKinds();
    VCL_ASSERT(a_Index >= 0 && a_Index < kinds.Count(),
               ClassName() + ".LoadPropertiesFromKind: Index out of range.");
    const TWexKind& kind = kinds.Item(a_Index);
    m_Glyph.Assign(kind.Glyph());
    // While the flag is set, WndProc does not take this caption for one changed by hand.
    m_LoadingKind = true;
    SetCaption(kind.Caption);
    m_LoadingKind = false;
    SetHint(kind.Hint);
    Invalidate();
}

void TWexGlyphButton2::Click()
{
    // The help is tried only for this kind; when no context is found, the click goes on as for any
    // other button.
    if (m_Kind == kHelpKind && ShowNearestHelpContext(*this))
    {
        return;
    }
    TWexButton2::Click();
}

void TWexGlyphButton2::DrawButtonContent(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexButton2State a_State)
{
    // The margin comes off both sides: with margin 4, a rectangle from 0 to 100 becomes 4 to 96.
    InflateRect(&a_Rect, -m_Margin, 0);
    if (!m_Glyph.Empty() && !m_Glyph.Transparent())
    {
        // LoadPropertiesFromKind assigns its bitmap without this flag, unlike SetGlyph, so it is
        // set before drawing.
        m_Glyph.SetTransparent(true);
    }
    DrawCaption(a_Canvas, a_Rect, a_State, m_Glyph.Empty() ? nullptr : &m_Glyph, m_Spacing);
}

void TWexGlyphButton2::WndProc(vcl::TMessage& a_Message)
{
    TWexButton2::WndProc(a_Message);
    if (a_Message.Msg == vcl::CM_TEXTCHANGED && !m_LoadingKind)
    {
        m_Kind = kCustomKind;
    }
}
