#pragma once
// The check list box: a list box whose rows each carry a check box that is unchecked,
// checked or grayed. A click on a row's box (or Space) toggles it between unchecked and
// checked and fires OnClickCheck; every click on a row fires OnClick.

#include "vcl/ListBox.h"

#include <vector>

namespace vcl
{
enum class TCheckBoxState
{
    cbUnchecked,
    cbChecked,
    cbGrayed,
};

class TCheckListBox : public TCustomListBox
{
public:
    explicit TCheckListBox(TComponent* a_Owner);

    // Rows without a state of their own are unchecked.
    TCheckBoxState State(int a_Index) const;
    void SetState(int a_Index, TCheckBoxState a_Value);
    bool Checked(int a_Index) const { return State(a_Index) == TCheckBoxState::cbChecked; }
    void SetChecked(int a_Index, bool a_Value);
    // Exchanges two rows with their texts, objects and states.
    void Exchange(int a_First, int a_Second);
    void ClearRows();

    void SetOnClickCheck(TNotifyEvent a_Event) { m_OnClickCheck = a_Event; }
    void SetOnRowClick(TNotifyEvent a_Event) { m_OnRowClick = a_Event; }

    static constexpr int kBoxWidth = 16;

protected:
    void DrawItem(int a_Index, const RECT& a_Rect, TOwnerDrawState a_State) override;
    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;
    void KeyPress(char& a_Key) override;

private:
    void Toggle(int a_Index);

    std::vector<TCheckBoxState> m_States;
    TNotifyEvent m_OnClickCheck;
    TNotifyEvent m_OnRowClick;
};
} // namespace vcl
