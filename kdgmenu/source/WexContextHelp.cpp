/*
 * Turns a click into a help hint and the following click into its removal. MouseDown finds the
 * control under the pointer, asks the handler for its text and shows the hint; MouseUp then takes
 * or gives back the mouse capture according to m_Showing. Losing the focus hides the hint as well,
 * which is why showing it also takes the focus.
 */
#include "WexContextHelp.h"

#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "win32/Window.h"

namespace
{
constexpr int DEFAULT_HINT_SIZE = 100;

bool HoldsPoint(vcl::TControl* a_Control, POINT a_ScreenPoint)
{
    const POINT origin = a_Control->ClientOrigin();
    const POINT local{a_ScreenPoint.x - origin.x, a_ScreenPoint.y - origin.y};
    const RECT area = a_Control->ClientRect();
    // The right and bottom edges are outside: a client area 100 wide whose origin is at x 50 holds
    // 50 to 149.
    return local.x >= area.left && local.x < area.right && local.y >= area.top && local.y < area.bottom;
}
} // namespace

TWexContextHelp::TWexContextHelp(vcl::TComponent* a_Owner)
    : vcl::TWinControl(a_Owner), m_HintWindow(std::make_unique<vcl::THintWindow>(nullptr))
{
    SetVisible(true);
    // At zero size no click can land on the component itself, so mouse messages reach it through
    // the capture.
    SetBounds(Left(), Top(), 0, 0);
}

TWexContextHelp::~TWexContextHelp() noexcept(false) = default;

vcl::TControl* TWexContextHelp::FindControlAt(vcl::TControl* a_Control, POINT a_ScreenPoint)
{
    auto* windowed = dynamic_cast<vcl::TWinControl*>(a_Control);
    if (windowed == nullptr)
        return a_Control;
    // Goes from the last child to the first, because later children lie above earlier ones where
    // they overlap.
    for (int n = windowed->ControlCount() - 1; n >= 0; --n)
    {
        vcl::TControl* child = windowed->Controls(n);
        if (HoldsPoint(child, a_ScreenPoint))
            return FindControlAt(child, a_ScreenPoint);
    }
    return windowed;
}

void TWexContextHelp::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    vcl::TWinControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
    // A click while a hint shows only hides it; asking for help again takes another click.
    if (m_Showing)
        HideHelpHint();
    else if (m_OnGetHelp)
    {
        // The click is relative to this component, but the search and the hint need screen
        // coordinates.
        const POINT origin = ClientOrigin();
        const POINT screenPoint{origin.x + a_X, origin.y + a_Y};
        vcl::TControl* control = FindControlAt(vcl::GetParentForm(this), screenPoint);
        std::string help;
        // The handler may change this size. If it does not, a click at (300, 200) gives a hint
        // from there to (400, 300).
        int width = DEFAULT_HINT_SIZE;
        int height = DEFAULT_HINT_SIZE;
        m_OnGetHelp(control, help, width, height);
        if (!help.empty())
            ShowHelpHint(help, {screenPoint.x, screenPoint.y, screenPoint.x + width, screenPoint.y + height});
    }
    vcl::Screen().SetCursor(vcl::crDefault);
}

void TWexContextHelp::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    vcl::TWinControl::MouseUp(a_Button, a_Shift, a_X, a_Y);
    // The capture brings the next click here even when it is over another control, so that
    // MouseDown can hide the hint. HandleAllocated is asked first because Handle() would create a
    // window just for the comparison.
    if (m_Showing)
        SetCapture(Handle());
    else if (HandleAllocated() && GetCapture() == Handle())
        ReleaseCapture();
}

void TWexContextHelp::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_KILLFOCUS)
        HideHelpHint();
    vcl::TWinControl::WndProc(a_Message);
}

void TWexContextHelp::ShowHelpHint(const std::string& a_Help, const RECT& a_Rect)
{
    vcl::Screen().SetCursor(vcl::crDefault);
    m_HintWindow->ActivateHint(a_Rect, a_Help);
    m_Showing = true;
    // Without the focus there would be no WM_KILLFOCUS later to hide the hint.
    SetFocus();
}

void TWexContextHelp::HideHelpHint()
{
    if (!m_Showing)
        return;
    // Destroys only the window; the hint object stays and can be activated again.
    m_HintWindow->ReleaseHandle();
    vcl::Screen().SetCursor(vcl::crDefault);
    m_Showing = false;
}
