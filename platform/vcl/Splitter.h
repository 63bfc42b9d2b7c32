#pragma once
// The splitter: a thin bar between aligned controls that the user drags to resize the
// control before it. Left-aligned, it resizes the left-aligned control that ends where
// it begins; the client-aligned control after it keeps at least MinSize.

#include "vcl/CustomControl.h"

namespace vcl
{
enum class TResizeStyle
{
    rsNone,
    rsLine,
    rsUpdate,
    rsPattern,
};

class TSplitter : public TCustomControl
{
public:
    // 3 wide, left-aligned, the horizontal-split cursor.
    explicit TSplitter(TComponent* a_Owner);
    ~TSplitter() noexcept(false) override;

    // Snapping the resized control to nothing below MinSize; only off is drawn here.
    bool AutoSnap = true;
    // A raised edge on the bar.
    bool Beveled() const { return m_Beveled; }
    void SetBeveled(bool a_Value);
    int MinSize = 30;
    // The resized control follows the mouse with rsUpdate; the other styles move it on
    // release.
    TResizeStyle ResizeStyle = TResizeStyle::rsPattern;
    // After a drag that resized the control.
    TNotifyEvent OnMoved;

    // The control the bar resizes; null when none ends where it begins.
    TControl* ResizedControl() const;

protected:
    void Paint() override;
    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseMove(TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;

private:
    // The resized control's width for the mouse at client x, within its limits.
    int WidthFor(int a_X) const;

    bool m_Beveled = false;
    TControl* m_Control = nullptr;
    int m_StartScreenX = 0;
    int m_StartWidth = 0;
    int m_MaxGrowth = 0;
};
} // namespace vcl
