#pragma once
// The list box of the component layer: rows of texts (each with an object) of one
// height below each other, one selected row, scrolled by whole rows. Owner-drawn list
// boxes draw their rows themselves in DrawItem on a canvas prepared for the row's state.
// The vertical scroll bar shows while there are more rows than fit; it, the keys and
// the mouse wheel (three rows a notch) scroll the list.

#include "vcl/CustomControl.h"
#include "vcl/StringList.h"

#include <memory>

namespace vcl
{
enum class TListBoxStyle
{
    lbStandard,
    lbOwnerDrawFixed,
};

// Bits of a row's drawing state.
using TOwnerDrawState = uint32_t;
constexpr TOwnerDrawState odSelected = 1U << 0;
constexpr TOwnerDrawState odFocused = 1U << 4;

class TCustomListBox : public TCustomControl
{
public:
    // 121 x 97, rows of 13 pixels, the window colour, a tab stop.
    explicit TCustomListBox(TComponent* a_Owner);
    ~TCustomListBox() noexcept(false) override;

    // The rows; changes show at the next paint (Invalidate), the scroll bar follows at once.
    TStringList& Items() { return *m_Items; }
    // While above 0 the list box does not paint.
    void BeginUpdate() { ++m_UpdateCount; }
    void EndUpdate();
    TListBoxStyle Style() const { return m_Style; }
    void SetStyle(TListBoxStyle a_Value);
    int ItemHeight() const { return m_ItemHeight; }
    void SetItemHeight(int a_Value);
    int ItemIndex() const { return m_ItemIndex; }
    // -1 outside the rows; the row is scrolled into view.
    void SetItemIndex(int a_Value);
    int TopIndex() const { return m_TopIndex; }
    void SetTopIndex(int a_Value);
    // The row under the client point; -1 outside the rows.
    int ItemAtPos(POINT a_Point) const;
    RECT ItemRect(int a_Index) const;

protected:
    // Adds the vertical scroll bar.
    void CreateParams(TCreateParams& a_Params) override;
    // The scroll bar's requests, the wheel, and the scroll bar kept in step with the size.
    void WndProc(TMessage& a_Message) override;
    // Draws row a_Index in a_Rect: the text, for standard list boxes and as a default.
    virtual void DrawItem(int a_Index, const RECT& a_Rect, TOwnerDrawState a_State);
    void Paint() override;
    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;
    void KeyDown(WORD& a_Key, TShiftState a_Shift) override;

private:
    // Whole rows in the client area; at least 1.
    int VisibleRows() const;
    // The client area: once the window is made, what its frame and scroll bar leave.
    RECT RowsArea() const;
    // Keeps the top row among the items and the scroll bar in step with them.
    void ItemsChanged(TObject* a_Sender);
    void UpdateScrollBar();
    // The top row a scroll request asks for, kept so that the last row ends the view.
    void ScrollTo(int a_TopIndex);
    void VerticalScroll(WPARAM a_Request);

    std::unique_ptr<TStringList> m_Items;
    TListBoxStyle m_Style = TListBoxStyle::lbStandard;
    int m_ItemHeight = 13;
    int m_ItemIndex = -1;
    int m_TopIndex = 0;
    int m_UpdateCount = 0;
    RECT m_ClientArea{};
};
} // namespace vcl
