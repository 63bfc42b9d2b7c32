#pragma once
// The picture hint of the graphic button: a hint window that shows the definition's
// hint picture (its up picture without one) with the hint text over it in the
// definition's hint font. It keeps its own copies of both while the hint shows.

#include "vcl/Dib.h"
#include "vcl/Font.h"
#include "vcl/HintWindow.h"

class TWexGraphicDef;

class TWexGraphicHintWindow : public vcl::THintWindow
{
public:
    using vcl::THintWindow::THintWindow;

    // (0, 0) to the text's width + 6 broken at words within a_MaxWidth, as high as
    // the picture less 2; a_Data must be a TWexGraphicDef ("Assertion failure").
    RECT CalcHintRect(int a_MaxWidth, const std::string& a_Hint, vcl::TObject* a_Data) override;
    // Copies the definition's picture and hint font, then ActivateHint.
    void ActivateHintData(const RECT& a_Rect, const std::string& a_Hint, vcl::TObject* a_Data) override;

    const vcl::TDIB& Picture() const { return m_Picture; }
    const vcl::TFont& HintFont() const { return m_HintFont; }

protected:
    // The picture at (0, 0), the text over it; no frame.
    void Paint() override;

private:
    vcl::TDIB m_Picture;
    vcl::TFont m_HintFont;
};
