/*
 * Keeps a row of fixed-width tabs and shows the page whose tab is active. A page adds itself to
 * the list from its own constructor; AddPage then sizes it and applies the active index again, so
 * that one page stays visible. Painting and mouse hits both take their rectangles from TabRect, so
 * what is drawn and what can be clicked agree.
 */
#include "vcl/PageControl.h"

#include "win32/GdiPaint.h"

namespace vcl
{
namespace
{
constexpr int kTabWidth = 90;
} // namespace

TTabSheet::TTabSheet(TPageControl* a_Control, const std::string& a_Caption) : TCustomControl(a_Control)
{
    SetCaption(a_Caption);
    SetParent(a_Control);
    // Comes last, since AddPage sizes the page and shows or hides it at once.
    a_Control->AddPage(this);
}

void TTabSheet::Paint()
{
    Canvas().Brush().Color = Color();
    Canvas().FillRect(ClientRect());
}

TPageControl::TPageControl(TComponent* a_Owner) : TCustomControl(a_Owner)
{
    SetBounds(Left(), Top(), 289, 193);
}

TTabSheet* TPageControl::Pages(int a_Index) const
{
    return a_Index >= 0 && a_Index < PageCount() ? m_Pages[static_cast<size_t>(a_Index)] : nullptr;
}

void TPageControl::AddPage(TTabSheet* a_Page)
{
    m_Pages.push_back(a_Page);
    PlacePages();
    // The first page becomes active; a later one leaves the active page alone and is itself
    // hidden.
    SetActivePageIndex(m_ActivePage == -1 ? 0 : m_ActivePage);
}

void TPageControl::SetActivePageIndex(int a_Index)
{
    if (a_Index < 0 || a_Index >= PageCount())
    {
        return;
    }
    m_ActivePage = a_Index;
    for (int index = 0; index < PageCount(); ++index)
    {
        Pages(index)->SetVisible(index == a_Index);
    }
    Invalidate();
}

RECT TPageControl::TabRect(int a_Index) const
{
    // Tab 1 spans x from 92 up to, but not including, 182.
    return RECT{2 + a_Index * kTabWidth, 0, 2 + (a_Index + 1) * kTabWidth, kTabHeight};
}

void TPageControl::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    TCustomControl::SetBounds(a_Left, a_Top, a_Width, a_Height);
    PlacePages();
}

void TPageControl::PlacePages()
{
    for (TTabSheet* page : m_Pages)
    {
        // In the initial 289 x 193 control a page is placed at 4, 26 with size 281 x 163.
        page->SetBounds(4, kTabHeight + 4, Width() - 8, Height() - kTabHeight - 8);
    }
}

void TPageControl::Paint()
{
    Canvas().Brush().Color = Color();
    Canvas().FillRect(ClientRect());
    // The frame starts one pixel above the tabs' bottom edge, and the tabs are then drawn over it.
    RECT frame{0, kTabHeight - 1, Width(), Height()};
    DrawFrameControl(Canvas().Handle(), &frame, DFC_BUTTON, DFCS_BUTTONPUSH);
    for (int index = 0; index < PageCount(); ++index)
    {
        RECT tab = TabRect(index);
        if (index != m_ActivePage)
        {
            // An inactive tab starts two pixels lower, and its caption moves down with it.
            tab.top += 2;
        }
        DrawFrameControl(Canvas().Handle(), &tab, DFC_BUTTON, DFCS_BUTTONPUSH);
        Canvas().Font().Assign(Font());
        Canvas().Brush().Style = TBrushStyle::bsClear;
        Canvas().TextOut(tab.left + 8, tab.top + 3, Pages(index)->Caption());
        Canvas().Brush().Style = TBrushStyle::bsSolid;
    }
}

void TPageControl::MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
    for (int index = 0; index < PageCount(); ++index)
    {
        const RECT tab = TabRect(index);
        if (a_X >= tab.left && a_X < tab.right && a_Y >= tab.top && a_Y < tab.bottom)
        {
            SetActivePageIndex(index);
        }
    }
}
} // namespace vcl
