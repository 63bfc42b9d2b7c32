#pragma once
// A windowed container whose background is not painted, so that its parent shows
// through. While transparent it hooks its parent's window procedure (one transparent
// control per parent) to repaint itself when the parent moves or is re-sized.

#include "vcl/CustomControl.h"

class TCustomTransparentControl : public vcl::TCustomControl
{
public:
    // 50 x 25, transparent, able to hold other controls.
    explicit TCustomTransparentControl(vcl::TComponent* a_Owner);
    // The parent's own procedure is put back first.
    ~TCustomTransparentControl() noexcept(false) override;

    bool Transparent() const { return m_Transparent; }
    // On a change: store, make the window again (its style follows), repaint.
    void SetTransparent(bool a_Value);

    // Transparent with a parent window: the parent's area under the control first,
    // then the control.
    void Invalidate() override;
    void SetParent(vcl::TWinControl* a_Parent) override;

    // The parent whose procedure this control hooked; null for none.
    vcl::TWinControl* HookedParent() const { return m_HookedParent; }

protected:
    // Transparent: WS_EX_TRANSPARENT on, WS_CLIPCHILDREN off.
    void CreateParams(TCreateParams& a_Params) override;
    // Transparent: erasing the background is answered as done, drawing nothing.
    void WndProc(vcl::TMessage& a_Message) override;
    void Notification(vcl::TComponent* a_Component, vcl::TOperation a_Operation) override;

private:
    bool Designing() const { return (ComponentState() & vcl::csDesigning) != 0; }
    void HookParent();
    void UnhookParent();
    void ParentWindowProc(vcl::TMessage& a_Message);

    bool m_Transparent = true;
    vcl::TWinControl* m_HookedParent = nullptr;
    vcl::TWndMethod m_ParentWindowProc;
};

class TTransparentControl : public TCustomTransparentControl
{
public:
    using TCustomTransparentControl::TCustomTransparentControl;
};
