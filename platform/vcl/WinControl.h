#pragma once
// The windowed control: a control that holds child controls, which it lists in the
// order they joined it. Destroying it destroys the children it still holds, last first,
// whoever owns them.

#include "vcl/Control.h"

#include <vector>

namespace vcl
{
class TWinControl : public TControl
{
public:
    explicit TWinControl(TComponent* a_Owner);
    ~TWinControl() noexcept(false) override;

    int ControlCount() const { return static_cast<int>(m_Controls.size()); }
    // Null outside 0 .. ControlCount() - 1.
    TControl* Controls(int a_Index) const;

    // Kept by TControl::SetParent; a control is listed at most once.
    void InsertControl(TControl* a_Control);
    void RemoveControl(TControl* a_Control);

private:
    std::vector<TControl*> m_Controls;
};
} // namespace vcl
