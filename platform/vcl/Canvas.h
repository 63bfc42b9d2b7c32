#pragma once
// A drawing surface over a device context, with the text measures the library needs.

#include "win32/Gdi.h"
#include "win32/Rect.h"

#include "vcl/Object.h"

#include <string>

namespace vcl
{
class TCanvas : public TObject
{
public:
    explicit TCanvas(HDC a_Handle) : m_Handle(a_Handle) {}

    HDC Handle() const { return m_Handle; }
    // The width of a_Text in the selected font; 0 when it cannot be measured.
    int TextWidth(const std::string& a_Text) const;
    // a_Text as one line drawn into a_Rect with an ellipsis at the end: unchanged when
    // it fits the width, else the longest start that fits followed by "...".
    std::string EndEllipsis(const std::string& a_Text, const RECT& a_Rect) const;

private:
    HDC m_Handle;
};
} // namespace vcl
