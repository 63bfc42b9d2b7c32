#pragma once
// The page control: tabs along the top, one page (a tab sheet holding controls) shown
// below them at a time. A click on a tab shows its page. The control owns its pages.

#include "vcl/CustomControl.h"

#include <string>
#include <vector>

namespace vcl
{
class TPageControl;

class TTabSheet : public TCustomControl
{
public:
    // A page of a_Control with the caption on its tab.
    TTabSheet(TPageControl* a_Control, const std::string& a_Caption);

protected:
    void Paint() override;
};

class TPageControl : public TCustomControl
{
public:
    static constexpr int kTabHeight = 22;

    explicit TPageControl(TComponent* a_Owner);

    int PageCount() const { return static_cast<int>(m_Pages.size()); }
    TTabSheet* Pages(int a_Index) const;
    // Made by the page's constructor.
    void AddPage(TTabSheet* a_Page);
    int ActivePageIndex() const { return m_ActivePage; }
    // Shows that page, hides the others; ignored outside the pages.
    void SetActivePageIndex(int a_Index);
    RECT TabRect(int a_Index) const;
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;

private:
    void PlacePages();

    std::vector<TTabSheet*> m_Pages;
    int m_ActivePage = -1;
};
} // namespace vcl
