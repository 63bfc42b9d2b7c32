/*
 * Splits added text into stored lines, joins them again for Text, and paints them as one wrapped
 * block inside a sunken frame; AddLine and Clear each ask for a repaint.
 */
#include "vcl/Memo.h"

#include "win32/GdiText.h"

namespace vcl
{
namespace
{
constexpr int TEXT_MARGIN = 3;
} // namespace

TMemo::TMemo(TComponent* a_Owner) : TCustomControl(a_Owner)
{
    SetBounds(Left(), Top(), 185, 89);
    SetColor(clWindow);
    SetTabStop(true);
}

void TMemo::AddLine(const std::string& a_Line)
{
    size_t start = 0;
    for (size_t end = a_Line.find('\n'); end != std::string::npos; end = a_Line.find('\n', start))
    {
        // A CR before the line feed is dropped: "a\r\nb" has its line feed at 2, so the length is
        // 1 and the lines are "a" and "b". The end > start test keeps an empty line from looking
        // at the character before it.
        const size_t length = end > start && a_Line[end - 1] == '\r' ? end - start - 1 : end - start;
        m_Lines.push_back(a_Line.substr(start, length));
        start = end + 1;
    }
    // The rest is stored even when empty, so a trailing line feed adds an empty line.
    m_Lines.push_back(a_Line.substr(start));
    Invalidate();
}

void TMemo::Clear()
{
    m_Lines.clear();
    Invalidate();
}

std::string TMemo::Text() const
{
    std::string text;
    for (const std::string& line : m_Lines)
        text += line + "\r\n";
    return text;
}

void TMemo::Paint()
{
    TCanvas& canvas = Canvas();
    const RECT bounds = ClientRect();
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = Color();
    canvas.FillRect(bounds);
    canvas.Pen().Color = clBtnShadow;
    canvas.MoveTo(bounds.left, bounds.bottom - 1);
    canvas.LineTo(bounds.left, bounds.top);
    canvas.LineTo(bounds.right, bounds.top);
    canvas.Pen().Color = clBtnHighlight;
    canvas.MoveTo(bounds.right - 1, bounds.top + 1);
    canvas.LineTo(bounds.right - 1, bounds.bottom - 1);
    canvas.LineTo(bounds.left, bounds.bottom - 1);
    canvas.Font().Assign(Font());
    canvas.Brush().Style = TBrushStyle::bsClear;
    RECT area{TEXT_MARGIN, TEXT_MARGIN - 1, Width() - TEXT_MARGIN, Height() - TEXT_MARGIN};
    std::string text;
    for (const std::string& line : m_Lines)
        text += line + "\n";
    DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &area,
              DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
}
} // namespace vcl
