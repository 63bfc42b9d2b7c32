#pragma once
// A what-is-this component: a click on it asks OnGetHelp for the text of the control
// under the click and shows it in a hint window; the next click anywhere, or the loss
// of the focus, hides it again. It owns its hint window. Without an OnGetHelp handler
// it never shows anything.

#include "vcl/HintWindow.h"
#include "vcl/WinControl.h"

#include <functional>
#include <memory>
#include <string>

// The help text of a_Control (empty for none) and the hint's size.
using TOnGetHelpEvent =
    std::function<void(vcl::TControl* a_Control, std::string& a_Help, int& a_Width, int& a_Height)>;

class TWexContextHelp : public vcl::TWinControl
{
public:
    // Visible, with width and height 0.
    explicit TWexContextHelp(vcl::TComponent* a_Owner);
    ~TWexContextHelp() noexcept(false) override;

    void SetOnGetHelp(TOnGetHelpEvent a_Handler) { m_OnGetHelp = std::move(a_Handler); }
    bool HintShowing() const { return m_Showing; }
    vcl::THintWindow* HintWindow() const { return m_HintWindow.get(); }

    // The deepest control under the screen point: a windowless control is the answer
    // itself; a windowed one answers for the last of its children holding the point,
    // else for itself.
    static vcl::TControl* FindControlAt(vcl::TControl* a_Control, POINT a_ScreenPoint);

protected:
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // Holds the mouse capture exactly while a hint shows.
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void ShowHelpHint(const std::string& a_Help, const RECT& a_Rect);
    void HideHelpHint();

    std::unique_ptr<vcl::THintWindow> m_HintWindow;
    bool m_Showing = false;
    TOnGetHelpEvent m_OnGetHelp;
};
