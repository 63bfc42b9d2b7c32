#pragma once
// The drop-down list combo box: a window that shows the chosen item of its list, with
// the arrow button at its right edge. A click, Alt+Down or F4 drops the list down
// below it (above where the screen ends); a row clicked, or Enter, takes the row, and
// Escape or the loss of the focus closes the list unchanged. While the list is closed
// Up, Down, Home, End and a typed first letter choose the item directly. The text is
// always an item's (or empty); OnChange tells of each choice the user makes. The combo
// owns its list, a top-level window that holds the items.

#include "vcl/ListBox.h"

#include <string>

namespace vcl
{
class TCustomComboBox;

// The dropped-down rows: a pop-up list box that never takes the focus or the
// activation; the row under the mouse is highlighted, the one released on taken.
class TComboBoxList : public TCustomListBox
{
public:
    explicit TComboBoxList(TCustomComboBox* a_Combo);
    bool CanFocus() const override { return false; }

protected:
    void CreateParams(TCreateParams& a_Params) override;
    // The text one pixel down, in the middle of the row's spare height.
    void DrawItem(int a_Index, const RECT& a_Rect, TOwnerDrawState a_State) override;
    void WndProc(TMessage& a_Message) override;
    void MouseMove(TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;

private:
    TCustomComboBox* m_Combo;
};

class TCustomComboBox : public TCustomControl
{
public:
    // 145 x 21, the window colour, a tab stop, up to 8 rows dropped down.
    explicit TCustomComboBox(TComponent* a_Owner);
    ~TCustomComboBox() noexcept(false) override;

    // The items, each with an object; changes show at the next paint (Invalidate).
    TStringList& Items() { return m_List->Items(); }
    // The chosen item; -1 when none, or when the items no longer hold it.
    int ItemIndex() const;
    // -1 outside the items; the program's choice, without OnChange.
    void SetItemIndex(int a_Value);
    // The chosen item's text; empty when none.
    std::string Text() const;
    // The rows the dropped-down list shows at most before it scrolls; at least 1.
    int DropDownCount() const { return m_DropDownCount; }
    void SetDropDownCount(int a_Value);
    bool DroppedDown() const { return m_DroppedDown; }
    // Drops the list down with the chosen item highlighted, or closes it unchanged.
    void SetDroppedDown(bool a_Value);
    TComboBoxList& List() const { return *m_List; }
    void SetOnChange(TNotifyEvent a_Event) { m_OnChange = a_Event; }

    // Closes the list; with a_Accept its highlighted row becomes the choice.
    void CloseUp(bool a_Accept);

protected:
    // A sunken frame, the text (highlighted while focused and closed) and the arrow
    // button, pushed while the list is down; grey while disabled.
    void Paint() override;
    void KeyDown(WORD& a_Key, TShiftState a_Shift) override;
    void KeyPress(char& a_Key) override;
    // The left button focuses the combo and drops the list down or closes it.
    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;
    // Losing the focus, or being hidden or disabled, closes the list; the focus and
    // the enabled state repaint. The wheel scrolls the list while it is down.
    void WndProc(TMessage& a_Message) override;

private:
    void DropDown();
    // The user's choice: OnChange when it differs from the one before.
    void Choose(int a_Index);
    // The item that a_Key moves to from a_Current; -2 when a_Key is no such key.
    int Stepped(int a_Current, WORD a_Key) const;
    // The first item after a_Current, round from the start, that begins with a_Char
    // in either case; a_Current when none does.
    int NextStartingWith(int a_Current, char a_Char) const;
    // The height of a row: the font's text height and a pixel above and below.
    int RowHeight();

    TComboBoxList* m_List;
    int m_ItemIndex = -1;
    int m_DropDownCount = 8;
    bool m_DroppedDown = false;
    TNotifyEvent m_OnChange;
};

class TComboBox : public TCustomComboBox
{
public:
    using TCustomComboBox::TCustomComboBox;
};
} // namespace vcl
