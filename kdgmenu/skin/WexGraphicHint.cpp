/*
 * Sizes and paints a hint whose height follows a picture and whose width follows the text.
 * CalcHintRect measures with the definition's font, ActivateHintData copies picture and font and
 * then shows the window, and Paint works from those copies alone, so it never goes back to the
 * definition.
 */
#include "WexGraphicHint.h"

#include "GDIPaint.h"
#include "WexGraphicDefinition.h"

#include "vcl/SysUtils.h"

#include "win32/GdiText.h"

namespace
{
constexpr UINT HINT_TEXT_FLAGS = DT_WORDBREAK | DT_NOPREFIX;

TWexGraphicDef& CheckedDefinition(vcl::TObject* a_Data)
{
    // The cast gives null both for null data and for an object of another class, so one assertion
    // covers both.
    auto* definition = dynamic_cast<TWexGraphicDef*>(a_Data);
    VCL_ASSERT(definition != nullptr, "Assertion failure");
    return *definition;
}

// The hint picture, or the up picture when there is none.
vcl::TGraphic& HintPicture(TWexGraphicDef& a_Definition)
{
    vcl::TGraphic& hint = a_Definition.GetGraphic(TWexGraphicDef::HINT_LINK);
    return hint.Empty() ? a_Definition.GetGraphic(TWexGraphicDef::UP_LINK) : hint;
}
} // namespace

RECT TWexGraphicHintWindow::CalcHintRect(int a_MaxWidth, const std::string& a_Hint, vcl::TObject* a_Data)
{
    TWexGraphicDef& definition = CheckedDefinition(a_Data);
    const int height = HintPicture(definition).Height();
    RECT rect{0, 0, a_MaxWidth, height - 1};
    // A one-pixel DIB is enough, since only its canvas is needed to measure text in the hint font.
    vcl::TDIB measure;
    measure.SetSize(1, 1, 32);
    measure.Canvas().Font().Assign(definition.HintFont());
    DrawTextA(measure.Canvas().Handle(), a_Hint.c_str(), static_cast<int>(a_Hint.size()), &rect,
              DT_CALCRECT | HINT_TEXT_FLAGS);
    // Only the measured width is kept: text 80 wide with a picture 24 high gives (0, 0, 86, 22).
    rect.right += 6;
    rect.bottom = rect.top + height - 2;
    return rect;
}

void TWexGraphicHintWindow::ActivateHintData(const RECT& a_Rect, const std::string& a_Hint, vcl::TObject* a_Data)
{
    TWexGraphicDef& definition = CheckedDefinition(a_Data);
    vcl::TGraphic& picture = HintPicture(definition);
    if (vcl::TDIB* dib = PaintableDIB(picture))
        m_Picture.Assign(*dib);
    else
    {
        m_Picture.SetSize(picture.Width(), picture.Height(), 32);
        if (!picture.Empty())
            picture.Draw(m_Picture.Canvas(), {0, 0, picture.Width(), picture.Height()});
    }
    m_HintFont.Assign(definition.HintFont());
    ActivateHint(a_Rect, a_Hint);
}

void TWexGraphicHintWindow::Paint()
{
    if (!m_Picture.Empty())
        Canvas().Draw(0, 0, m_Picture);
    Canvas().Font().Assign(m_HintFont);
    Canvas().Brush().Style = vcl::TBrushStyle::bsClear;
    RECT text = ClientRect();
    text.left += 2;
    DrawTextA(Canvas().Handle(), Caption().c_str(), static_cast<int>(Caption().size()), &text,
              DT_VCENTER | HINT_TEXT_FLAGS);
}
