/*
 * Lets the parent's picture show through a windowed control by leaving its background unerased and
 * having the parent repaint the area beneath it. Outside design mode SetParent also puts a handler
 * in front of the parent's window procedure, so that a move or re-size of the parent repaints the
 * control. A shared map keeps this to one hook per parent, and the saved procedure goes back
 * before the control changes parent or dies.
 */
#include "TransparentControl.h"

#include "win32/Window.h"

#include <map>

namespace
{
// The transparent control that hooked each parent.
std::map<vcl::TWinControl*, TCustomTransparentControl*>& Hooks()
{
    static std::map<vcl::TWinControl*, TCustomTransparentControl*> hooks;
    return hooks;
}
} // namespace

TCustomTransparentControl::TCustomTransparentControl(vcl::TComponent* a_Owner) : vcl::TCustomControl(a_Owner)
{
    SetControlStyle(ControlStyle() | vcl::csAcceptsControls);
    SetBounds(Left(), Top(), 50, 25);
}

TCustomTransparentControl::~TCustomTransparentControl() noexcept(false)
{
    // The installed handler captures this control, so it must not outlive it.
    UnhookParent();
}

void TCustomTransparentControl::SetTransparent(bool a_Value)
{
    if (a_Value == m_Transparent)
        return;
    m_Transparent = a_Value;
    // CreateParams reads m_Transparent, so the field is set first and the new styles apply when
    // the window is next created.
    if (HandleAllocated())
        DestroyHandle();
    Invalidate();
}

void TCustomTransparentControl::Invalidate()
{
    if (m_Transparent && !Designing() && Parent() != nullptr && Parent()->HandleAllocated())
    {
        const RECT bounds = BoundsRect();
        InvalidateRect(Parent()->Handle(), &bounds, TRUE);
    }
    vcl::TCustomControl::Invalidate();
}

void TCustomTransparentControl::SetParent(vcl::TWinControl* a_Parent)
{
    if (Designing())
    {
        vcl::TCustomControl::SetParent(a_Parent);
        return;
    }
    // The old parent is released before the change; HookParent reads Parent() and so has to come
    // after it.
    UnhookParent();
    vcl::TCustomControl::SetParent(a_Parent);
    HookParent();
}

void TCustomTransparentControl::CreateParams(TCreateParams& a_Params)
{
    vcl::TCustomControl::CreateParams(a_Params);
    if (!m_Transparent || Designing())
        return;
    a_Params.ExStyle |= WS_EX_TRANSPARENT;
    // Without clipping, painting in this window also covers the area under its child controls.
    a_Params.Style &= ~WS_CLIPCHILDREN;
}

void TCustomTransparentControl::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_ERASEBKGND && m_Transparent && !Designing())
    {
        // A non-zero result tells Windows that the background is already erased.
        a_Message.Result = -1;
        return;
    }
    vcl::TCustomControl::WndProc(a_Message);
}

void TCustomTransparentControl::Notification(vcl::TComponent* a_Component, vcl::TOperation a_Operation)
{
    vcl::TCustomControl::Notification(a_Component, a_Operation);
    if (a_Operation == vcl::TOperation::opRemove && m_Transparent)
        Invalidate();
}

void TCustomTransparentControl::HookParent()
{
    vcl::TWinControl* parent = Parent();
    // A further control on the same parent gets no hook; its m_HookedParent stays null and
    // UnhookParent does nothing for it.
    if (parent == nullptr || Hooks().count(parent) != 0)
        return;
    Hooks()[parent] = this;
    m_HookedParent = parent;
    m_ParentWindowProc = parent->WindowProc();
    parent->SetWindowProc([this](vcl::TMessage& a_Message) { ParentWindowProc(a_Message); });
}

void TCustomTransparentControl::UnhookParent()
{
    if (m_HookedParent == nullptr)
        return;
    m_HookedParent->SetWindowProc(m_ParentWindowProc);
    Hooks().erase(m_HookedParent);
    m_HookedParent = nullptr;
    m_ParentWindowProc = nullptr;
}

void TCustomTransparentControl::ParentWindowProc(vcl::TMessage& a_Message)
{
    if (m_Transparent && a_Message.Msg == WM_WINDOWPOSCHANGED && a_Message.LParam != 0)
        Invalidate();
    // Called through a copy, since handling the message may lead to UnhookParent, which clears the
    // member during the call.
    const vcl::TWndMethod previous = m_ParentWindowProc;
    previous(a_Message);
}
