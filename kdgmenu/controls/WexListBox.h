#pragma once
// TWexCustomListBox: the library's own list box: a bordered control that keeps a list
// of strings, paints its rows itself, scrolls by whole rows and highlights either the
// selected row or, while Tracking, the row that follows the mouse. Holding the mouse
// button outside the rows scrolls one row per 50 ms. It owns its strings.

#include "WexCustomControl.h"

#include "vcl/StringList.h"

#include <memory>

class TWexCustomListBox : public TWexCustomControl
{
public:
    // 121 x 97, rows of 13 pixels, the window colour, a tab stop.
    explicit TWexCustomListBox(vcl::TComponent* a_Owner);
    ~TWexCustomListBox() noexcept(false) override;

    // The rows; reading refreshes the scroll bar and repaints (the caller may change them).
    vcl::TStringList& Items();
    // Copies the strings, then refreshes and repaints.
    void SetItems(const vcl::TStringList& a_Value);
    int ItemHeight() const { return m_ItemHeight; }
    void SetItemHeight(int a_Value);
    int ItemIndex() const { return m_ItemIndex; }
    // Outside the rows: -1; the row is made visible and OnChange fires on a change.
    void SetItemIndex(int a_Value);
    int TopItem() const { return m_TopItem; }
    // Kept within 0 .. count - VisibleRows; the contents scroll on a change.
    void SetTopItem(int a_Value);
    int TrackIndex() const { return m_TrackIndex; }
    void SetTrackIndex(int a_Value);
    bool Tracking() const { return m_Tracking; }
    void SetTracking(bool a_Value) { m_Tracking = a_Value; }
    void SetOnChange(vcl::TNotifyEvent a_Event) { m_OnChange = a_Event; }

    // Whole rows that fit; 0 without a window.
    int VisibleRows();
    // The row under the client point; -1 outside the rows.
    int ItemAtPos(POINT a_Point);
    RECT ItemRect(int a_Index) const;
    void InvalidateItem(int a_Index);
    void UpdateScrollBar();
    void SortItems();
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;

    virtual void KeyNavigate(WORD a_Key, vcl::TShiftState a_Shift);
    virtual void ScrollBy(int a_Delta);
    virtual void MakeVisible(int a_Index);

protected:
    void Paint() override;
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // Adds the vertical scroll bar that UpdateScrollBar sets.
    void CreateParams(TCreateParams& a_Params) override;
    // The auto-scroll timer, the scroll bar's requests and the dialog code.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void Changed();
    void AutoScroll();
    void VerticalScroll(WPARAM a_Request);

    int m_ItemHeight = 13;
    int m_ItemIndex = -1;
    std::unique_ptr<vcl::TStringList> m_Items;
    int m_TopItem = 0;
    int m_TrackIndex = -1;
    bool m_Tracking = false;
    vcl::TNotifyEvent m_OnChange;
};

class TWexListBox : public TWexCustomListBox
{
public:
    using TWexCustomListBox::TWexCustomListBox;
};
