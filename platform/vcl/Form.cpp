#include "vcl/Form.h"

#include "vcl/Forms.h"

#include "win32/Keyboard.h"

namespace vcl
{
TForm::TForm(TComponent* a_Owner) : TWinControl(a_Owner)
{
    SetVisible(false);
    Screen().AddForm(this);
}

TForm::~TForm() noexcept(false)
{
    Screen().RemoveForm(this);
}

TModalResult TForm::ShowModal()
{
    const HWND application = Application().Handle();
    const bool disable = application != nullptr && application != Handle() && IsWindowEnabled(application);
    if (disable)
    {
        EnableWindow(application, FALSE);
    }
    m_ModalResult = mrNone;
    m_Modal = true;
    Show();
    while (m_ModalResult == mrNone && !Application().Terminated())
    {
        Application().HandleMessage();
    }
    m_Modal = false;
    Hide();
    if (disable)
    {
        EnableWindow(application, TRUE);
    }
    return m_ModalResult;
}

void TForm::Close()
{
    if (m_Modal)
    {
        m_ModalResult = mrCancel;
    }
    else if (HandleAllocated() && Handle() == Application().Handle())
    {
        Application().Terminate();
    }
    else
    {
        Hide();
    }
}

void TForm::Release()
{
    PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

void TForm::SetActiveControl(TWinControl* a_Control)
{
    m_ActiveControl = a_Control;
    if (a_Control != nullptr && HandleAllocated() && a_Control->CanFocus() && !a_Control->Focused())
    {
        a_Control->SetFocus();
    }
}

void TForm::WndProc(TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case CM_RELEASE:
        delete this;
        return;
    case WM_CLOSE:
        Close();
        return;
    case CM_DIALOGKEY:
        if (a_Message.WParam == VK_TAB && (a_Message.LParam & (ssCtrl | ssAlt)) == 0)
        {
            SelectNext(m_ActiveControl, (a_Message.LParam & ssShift) == 0, true);
            a_Message.Result = 1;
            return;
        }
        TWinControl::WndProc(a_Message);
        break;
    case CM_VISIBLECHANGED:
        if (Visible())
        {
            Handle();
        }
        TWinControl::WndProc(a_Message);
        break;
    default:
        TWinControl::WndProc(a_Message);
    }
    if (a_Message.Msg == CM_VISIBLECHANGED && Visible() && m_ActiveControl != nullptr)
    {
        SetActiveControl(m_ActiveControl);
    }
}

TForm* GetParentForm(TControl* a_Control)
{
    while (a_Control != nullptr && a_Control->Parent() != nullptr)
    {
        a_Control = a_Control->Parent();
    }
    return dynamic_cast<TForm*>(a_Control);
}
} // namespace vcl
