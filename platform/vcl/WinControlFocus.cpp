// Focus and tab order of windowed controls.
#include "vcl/WinControl.h"

#include <algorithm>

namespace vcl
{
// Walks from this control up through its parents, so one hidden or disabled ancestor is enough to
// refuse the focus.
bool TWinControl::CanFocus() const
{
    for (const TControl* control = this; control != nullptr; control = control->Parent())
    {
        if (!control->Visible() || !control->Enabled())
        {
            return false;
        }
    }
    return true;
}

bool TWinControl::Focused() const
{
    // GetFocus returns null when no window of the thread has the focus; without the handle check,
    // a control with no window would then count as focused.
    return m_Handle != nullptr && GetFocus() == m_Handle;
}

void TWinControl::SetFocus()
{
    ::SetFocus(Handle());
}

int TWinControl::TabOrder() const
{
    if (Parent() == nullptr)
    {
        return -1;
    }
    const std::vector<TWinControl*>& list = Parent()->m_TabList;
    // A control missing from the list yields the list's size, because find then returns end().
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int a_Value)
{
    if (Parent() == nullptr)
    {
        return;
    }
    std::vector<TWinControl*>& list = Parent()->m_TabList;
    // Taken out first, so the control stands in the list once and a_Value counts the others: in A,
    // B, C, moving C to 0 gives C, A, B. Negative or too large values append.
    std::erase(list, this);
    const bool inside = a_Value >= 0 && a_Value < static_cast<int>(list.size());
    list.insert(inside ? list.begin() + a_Value : list.end(), this);
}

// Appends depth first, each child before its own children, and does not clear a_List.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& a_List) const
{
    for (TWinControl* child : m_TabList)
    {
        a_List.push_back(child);
        child->GetTabOrderList(a_List);
    }
}

TWinControl* TWinControl::FindNextControl(const TWinControl* a_Current, bool a_GoForward,
                                          bool a_CheckTabStop) const
{
    const int count = static_cast<int>(m_TabList.size());
    const auto found = std::find(m_TabList.begin(), m_TabList.end(), a_Current);
    // With a null or unknown a_Current, a forward search begins at index 0: start is count - 1 and
    // the first step wraps.
    const int start = found != m_TabList.end() ? static_cast<int>(found - m_TabList.begin()) : count - 1;
    for (int step = 1; step <= count; ++step)
    {
        // Adding count lifts a negative remainder: with 3 controls, one step back from 0 gives (-1
        // % 3 + 3) % 3 = 2.
        const int index = ((a_GoForward ? start + step : start - step) % count + count) % count;
        TWinControl* candidate = m_TabList[index];
        if (candidate != a_Current && candidate->CanFocus() && (!a_CheckTabStop || candidate->TabStop()))
        {
            return candidate;
        }
    }
    return nullptr;
}

void TWinControl::SelectNext(const TWinControl* a_Current, bool a_GoForward, bool a_CheckTabStop)
{
    if (TWinControl* next = FindNextControl(a_Current, a_GoForward, a_CheckTabStop))
    {
        next->SetFocus();
    }
}
} // namespace vcl
