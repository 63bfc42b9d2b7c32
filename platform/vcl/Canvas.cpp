#include "vcl/Canvas.h"

#include "win32/GdiText.h"

namespace vcl
{
int TCanvas::TextWidth(const std::string& a_Text) const
{
    SIZE size{};
    if (GetTextExtentPoint32A(m_Handle, a_Text.c_str(), static_cast<int>(a_Text.size()), &size) == FALSE)
    {
        return 0;
    }
    return size.cx;
}

std::string TCanvas::EndEllipsis(const std::string& a_Text, const RECT& a_Rect) const
{
    const int width = a_Rect.right - a_Rect.left;
    if (TextWidth(a_Text) <= width)
    {
        return a_Text;
    }
    const std::string ellipsis = "...";
    size_t low = 0;
    size_t high = a_Text.size();
    while (low < high)
    {
        const size_t middle = (low + high + 1) / 2;
        if (TextWidth(a_Text.substr(0, middle) + ellipsis) <= width)
        {
            low = middle;
        }
        else
        {
            high = middle - 1;
        }
    }
    return a_Text.substr(0, low) + ellipsis;
}
} // namespace vcl
