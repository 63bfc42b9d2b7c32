#pragma once
// TAWControl<Base>: what every data-aware control adds to its plain control: its data
// link (created by the control with itself as the link's control, owned) and its key
// router, IObjectAwareControl and IInlineAWC forwarded to them, the enter and exit
// events pointed at the link, and the window procedure that lets a hosting grid see
// keys and the dialog-code query first. The control installs its change hook and
// binds a property in its own SetAppProp.

#include "AWCInterface.h"
#include "InlineAWC.h"
#include "WexComboBase.h"
#include "WexCustomCombo.h"

#include <memory>
#include <type_traits>

template <class Base> class TAWControl : public Base, public IObjectAwareControl, public IInlineAWC
{
public:
    explicit TAWControl(vcl::TComponent* a_Owner) : Base(a_Owner), m_Router(std::make_unique<TInlineAWC>()) {}
    // The hooks come off, then the router and the link go.
    ~TAWControl() noexcept(false) override
    {
        Base::SetOnEnter({});
        Base::SetOnExit({});
        m_Router.reset();
        m_Link->BeforeDestruction();
        m_Link.reset();
    }

    TAppProp* GetAppProp() const override { return m_Link->AppProp(); }
    TAWCInterface& GetAWCInterface() override { return *m_Link; }
    void CopyDataToControl() override { m_Link->CopyDataToControl(); }
    void CopyDataToAppProp() override { m_Link->CopyDataToAppProp(); }

    const TAWCNotifyEvent& GetOnChange() const override { return m_Link->OnChange(); }
    const TAWCNotifyEvent& GetOnBeforeExit() const override { return m_Link->OnBeforeExit(); }
    const TAWCNotifyEvent& GetOnAfterExit() const override { return m_Link->OnAfterExit(); }
    const TAWCNotifyEvent& GetOnEnter() const override { return m_Link->OnEnter(); }
    const TAWCErrorEvent& GetOnError() const override { return m_Link->OnError(); }
    const TAWCCopyDataEvent& GetOnCopyData() const override { return m_Link->OnCopyData(); }
    void SetOnChange(TAWCNotifyEvent a_Event) override { m_Link->SetOnChange(std::move(a_Event)); }
    void SetOnBeforeExit(TAWCNotifyEvent a_Event) override { m_Link->SetOnBeforeExit(std::move(a_Event)); }
    void SetOnAfterExit(TAWCNotifyEvent a_Event) override { m_Link->SetOnAfterExit(std::move(a_Event)); }
    void SetOnEnter(TAWCNotifyEvent a_Event) override { m_Link->SetOnEnter(std::move(a_Event)); }
    void SetOnError(TAWCErrorEvent a_Event) override { m_Link->SetOnError(std::move(a_Event)); }
    void SetOnCopyData(TAWCCopyDataEvent a_Event) override { m_Link->SetOnCopyData(std::move(a_Event)); }
    bool GetFireOnChangeEvents() const override { return m_Link->FireOnChangeEvents(); }
    void SetFireOnChangeEvents(bool a_Value) override { m_Link->SetFireOnChangeEvents(a_Value); }
    TAWCSetValueBehavior GetExitErrorBehavior() const override { return m_Link->ExitErrorBehavior(); }
    void SetExitErrorBehavior(TAWCSetValueBehavior a_Value) override
    {
        m_Link->SetExitErrorBehavior(a_Value);
    }
    TAWCSetValueBehavior GetValidateErrorBehavior() const override { return m_Link->ValidateErrorBehavior(); }
    void SetValidateErrorBehavior(TAWCSetValueBehavior a_Value) override
    {
        m_Link->SetValidateErrorBehavior(a_Value);
    }
    TAWCSetValueBehavior GetChangeErrorBehavior() const override { return m_Link->ChangeErrorBehavior(); }
    void SetChangeErrorBehavior(TAWCSetValueBehavior a_Value) override
    {
        m_Link->SetChangeErrorBehavior(a_Value);
    }
    TAWCEmptyBehavior GetEmptyBehavior() const override { return m_Link->EmptyBehavior(); }
    void SetEmptyBehavior(TAWCEmptyBehavior a_Value) override { m_Link->SetEmptyBehavior(a_Value); }

    // The controls of this library do nothing when a grid takes or gives them up.
    void InitInline(vcl::TWinControl*) override {}
    void DoneInline(vcl::TWinControl*) override {}
    bool HandleMessage(vcl::TMessage& a_Message) override
    {
        return m_Router->HandleMessage(*this, InlineDroppedDown(), a_Message);
    }
    bool HandleGetDlgCode(vcl::TMessage& a_Message) override
    {
        return m_Router->HandleGetDlgCode(*this, InlineDroppedDown(), a_Message);
    }

    vcl::HRESULT QueryInterface(const vcl::TGUID& a_Id, void** a_Object) override
    {
        return m_Link->QueryInterface(a_Id, a_Object);
    }
    int32_t _AddRef() override { return m_Link->_AddRef(); }
    int32_t _Release() override { return m_Link->_Release(); }

protected:
    // Takes the control's link and points the enter and exit events at it.
    void InitLink(std::unique_ptr<TAWCInterface> a_Link)
    {
        m_Link = std::move(a_Link);
        Base::SetOnEnter(vcl::TNotifyEvent::Of<&TAWCInterface::DoEnter>(m_Link.get()));
        Base::SetOnExit(vcl::TNotifyEvent::Of<&TAWCInterface::DoExit>(m_Link.get()));
    }
    TAWCInterface& Link() const { return *m_Link; }
    vcl::TNotifyEvent ChangeHook() const
    {
        return vcl::TNotifyEvent::Of<&TAWCInterface::DoChange>(m_Link.get());
    }
    // Whether a_Prop's description asks for a value.
    static bool IsRequired(const TAppProp* a_Prop)
    {
        return a_Prop != nullptr && a_Prop->GetPropDesc()->HasFlag(PF_REQUIRED);
    }

    // A hosting grid sees keys and the dialog-code query first.
    void WndProc(vcl::TMessage& a_Message) override
    {
        const bool handled =
            a_Message.Msg == WM_GETDLGCODE ? HandleGetDlgCode(a_Message) : HandleMessage(a_Message);
        if (!handled)
        {
            Base::WndProc(a_Message);
        }
    }

private:
    bool InlineDroppedDown() const
    {
        if constexpr (std::is_base_of_v<TWexComboBase, Base> || std::is_base_of_v<TWexCustomCombo, Base>)
        {
            return Base::DroppedDown();
        }
        return false;
    }

    std::unique_ptr<TInlineAWC> m_Router;
    std::unique_ptr<TAWCInterface> m_Link;
};
