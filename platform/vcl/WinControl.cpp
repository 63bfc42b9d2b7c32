#include "vcl/WinControl.h"

#include <algorithm>

namespace vcl
{
TWinControl::TWinControl(TComponent* a_Owner) : TControl(a_Owner)
{
}

TWinControl::~TWinControl() noexcept(false)
{
    while (!m_Controls.empty())
    {
        delete m_Controls.back();
    }
}

TControl* TWinControl::Controls(int a_Index) const
{
    return a_Index >= 0 && a_Index < ControlCount() ? m_Controls[a_Index] : nullptr;
}

void TWinControl::InsertControl(TControl* a_Control)
{
    if (std::find(m_Controls.begin(), m_Controls.end(), a_Control) == m_Controls.end())
    {
        m_Controls.push_back(a_Control);
    }
}

void TWinControl::RemoveControl(TControl* a_Control)
{
    std::erase(m_Controls, a_Control);
}
} // namespace vcl
