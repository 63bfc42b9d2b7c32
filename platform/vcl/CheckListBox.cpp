/*
 * Keeps a check state for each row beside the list box's items and draws it as a box left of the
 * text. States are matched to rows by index alone, in a vector that may be shorter than the list,
 * so code that moves or clears rows has to treat both together. Mouse and space key both end in
 * Toggle, the one place that fires OnClickCheck; setting a state from code does not.
 */
#include "vcl/CheckListBox.h"

#include "win32/GdiPaint.h"

#include <utility>

namespace vcl
{
TCheckListBox::TCheckListBox(TComponent* a_Owner) : TCustomListBox(a_Owner)
{
}

TCheckBoxState TCheckListBox::State(int a_Index) const
{
    return a_Index >= 0 && static_cast<size_t>(a_Index) < m_States.size()
               ? m_States[static_cast<size_t>(a_Index)]
               : TCheckBoxState::cbUnchecked;
}

void TCheckListBox::SetState(int a_Index, TCheckBoxState a_Value)
{
    if (a_Index < 0 || a_Index >= Items().Count())
    {
        return;
    }
    // The vector grows on the first state set after rows were added; the new entries start
    // unchecked.
    if (m_States.size() < static_cast<size_t>(Items().Count()))
    {
        m_States.resize(static_cast<size_t>(Items().Count()), TCheckBoxState::cbUnchecked);
    }
    m_States[static_cast<size_t>(a_Index)] = a_Value;
    Invalidate();
}

void TCheckListBox::SetChecked(int a_Index, bool a_Value)
{
    SetState(a_Index, a_Value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

void TCheckListBox::Exchange(int a_First, int a_Second)
{
    TStringList& items = Items();
    if (a_First < 0 || a_Second < 0 || a_First >= items.Count() || a_Second >= items.Count())
    {
        return;
    }
    // The rows are copied out before Clear empties the list, then added back in their new order.
    std::vector<std::pair<std::string, TObject*>> rows;
    for (int index = 0; index < items.Count(); ++index)
    {
        rows.emplace_back(items.Strings(index), items.Objects(index));
    }
    std::swap(rows[static_cast<size_t>(a_First)], rows[static_cast<size_t>(a_Second)]);
    items.Clear();
    for (const auto& [text, object] : rows)
    {
        items.AddObject(text, object);
    }
    // The first state is kept aside, since the next line overwrites it.
    const TCheckBoxState first = State(a_First);
    SetState(a_First, State(a_Second));
    SetState(a_Second, first);
}

void TCheckListBox::ClearRows()
{
    Items().Clear();
    // States left behind would reappear on rows added later at the same indexes.
    m_States.clear();
    SetItemIndex(-1);
    Invalidate();
}

void TCheckListBox::DrawItem(int a_Index, const RECT& a_Rect, TOwnerDrawState)
{
    const TBrush brush = Canvas().Brush();
    Canvas().Brush().Color = Color();
    Canvas().FillRect(RECT{a_Rect.left, a_Rect.top, a_Rect.left + kBoxWidth, a_Rect.bottom});
    // Centres a 13-pixel box in the row's height: a row 16 high leaves (16 - 13) / 2 = 1 pixel
    // above it.
    RECT box{a_Rect.left + 2, a_Rect.top + (a_Rect.bottom - a_Rect.top - 13) / 2, 0, 0};
    box.right = box.left + 13;
    box.bottom = box.top + 13;
    const TCheckBoxState state = State(a_Index);
    DrawFrameControl(Canvas().Handle(), &box, DFC_BUTTON,
                     DFCS_BUTTONCHECK | (state != TCheckBoxState::cbUnchecked ? DFCS_CHECKED : 0) |
                         (state == TCheckBoxState::cbGrayed ? DFCS_INACTIVE : 0));
    // The text is filled with the brush the canvas arrived with, not the box's background.
    Canvas().Brush() = brush;
    const RECT text{a_Rect.left + kBoxWidth + 1, a_Rect.top, a_Rect.right, a_Rect.bottom};
    Canvas().FillRect(text);
    Canvas().TextOut(text.left + 1, text.top, Items().Strings(a_Index));
}

void TCheckListBox::Toggle(int a_Index)
{
    // A grayed row becomes unchecked, like a checked one.
    SetState(a_Index, State(a_Index) == TCheckBoxState::cbUnchecked ? TCheckBoxState::cbChecked
                                                                    : TCheckBoxState::cbUnchecked);
    if (m_OnClickCheck.Method != nullptr)
    {
        m_OnClickCheck(this);
    }
}

void TCheckListBox::MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomListBox::MouseDown(a_Button, a_Shift, a_X, a_Y);
    const int index = ItemAtPos(POINT{a_X, a_Y});
    if (a_Button != TMouseButton::mbLeft || index == -1)
    {
        return;
    }
    if (a_X < kBoxWidth)
    {
        Toggle(index);
    }
    // Runs after Toggle, so the handler already sees the new state.
    if (m_OnRowClick.Method != nullptr)
    {
        m_OnRowClick(this);
    }
}

void TCheckListBox::KeyPress(char& a_Key)
{
    TCustomListBox::KeyPress(a_Key);
    if (a_Key == ' ' && ItemIndex() != -1)
    {
        Toggle(ItemIndex());
    }
}
} // namespace vcl
