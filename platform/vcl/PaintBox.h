#pragma once
// The paint box: a windowless area whose owner draws it in OnPaint on its canvas.

#include "vcl/GraphicControl.h"

namespace vcl
{
class TPaintBox : public TGraphicControl
{
public:
    explicit TPaintBox(TComponent* a_Owner) : TGraphicControl(a_Owner) { SetBounds(0, 0, 105, 105); }
    void SetOnPaint(TNotifyEvent a_Event) { m_OnPaint = a_Event; }

protected:
    void Paint() override
    {
        if (m_OnPaint.Method != nullptr)
        {
            m_OnPaint(this);
        }
    }

private:
    TNotifyEvent m_OnPaint;
};
} // namespace vcl
