#pragma once
// TAWCInterface: the data link of a data-aware control. It binds the control to one
// property of an application object, copies the value both ways, follows the
// property's change notification and turns refused values into the error behaviour
// the form chose. The control owns its link; the link never owns the property. The
// control supplies the two conversions; forms reach the link through the control's
// IObjectAwareControl, and a grid that hosts the control as in-place editor is asked
// first for the control's keys through IInlineAWCHost.

#include "AppObj.h"
#include "WexObj.h"

#include "vcl/Interface.h"
#include "vcl/WinControl.h"

#include <cstdint>
#include <functional>

// What a refused value leaves in the property.
enum TAWCSetValueBehavior : uint8_t
{
    SV_CLEAR,
    SV_IGNORE,
    SV_NULLIFY,
    SV_UNINITIALIZE,
};

// What an emptied control stores.
enum TAWCEmptyBehavior : uint8_t
{
    EB_UNINITIALIZE,
    EB_NULL,
    EB_EMPTYSTRING,
    EB_CLEAR,
    EB_DEFAULT,
};

// The moment at which a validation error arose.
enum TAWCContext : uint8_t
{
    CTX_CHANGE,
    CTX_EXIT,
    CTX_VALIDATE,
};

using TAWCNotifyEvent = std::function<void(vcl::TControl* aControl, TAppProp* aProp)>;
// aToProp false copies the property into the control, true the control into the property.
using TAWCCopyDataEvent = std::function<void(vcl::TControl* aControl, TAppProp* aProp, bool aToProp)>;
// Setting aHandled keeps the error behaviour from running.
using TAWCErrorEvent = std::function<void(EWexValidate& aException, vcl::TControl* aControl, TAppProp* aProp,
                                          TAWCContext aContext, bool& aHandled)>;
// Clearing aMustAdd leaves entry aIndex of a lookup list out of the combo.
using TAWCAddItemEvent = std::function<void(TAppProp* aProp, int aIndex, bool& aMustAdd)>;

class TAWCInterface;

constexpr vcl::TGUID IID_IObjectAwareControl = {
    0x5A1E0C01, 0x7D1B, 0x4C2A, {0x9B, 0x10, 0x3E, 0x51, 0xA0, 0x0C, 0x17, 0x51}};
constexpr vcl::TGUID IID_IInlineAWC = {
    0x5A1E0C02, 0x7D1B, 0x4C2A, {0x9B, 0x10, 0x3E, 0x51, 0xA0, 0x0C, 0x17, 0x51}};
constexpr vcl::TGUID IID_IInlineAWCHost = {
    0x5A1E0C03, 0x7D1B, 0x4C2A, {0x9B, 0x10, 0x3E, 0x51, 0xA0, 0x0C, 0x17, 0x51}};

// A data-aware control as forms and grids see it; every operation goes to its link.
class IObjectAwareControl : public vcl::IInterface
{
public:
    virtual const TAWCNotifyEvent& GetOnChange() const = 0;
    virtual const TAWCNotifyEvent& GetOnBeforeExit() const = 0;
    virtual const TAWCNotifyEvent& GetOnAfterExit() const = 0;
    virtual const TAWCNotifyEvent& GetOnEnter() const = 0;
    virtual const TAWCErrorEvent& GetOnError() const = 0;
    virtual const TAWCCopyDataEvent& GetOnCopyData() const = 0;
    virtual void SetOnChange(TAWCNotifyEvent a_Event) = 0;
    virtual void SetOnBeforeExit(TAWCNotifyEvent a_Event) = 0;
    virtual void SetOnAfterExit(TAWCNotifyEvent a_Event) = 0;
    virtual void SetOnEnter(TAWCNotifyEvent a_Event) = 0;
    virtual void SetOnError(TAWCErrorEvent a_Event) = 0;
    virtual void SetOnCopyData(TAWCCopyDataEvent a_Event) = 0;
    virtual TAppProp* GetAppProp() const = 0;
    // The control prepares itself for the property's type, then binds its link.
    virtual void SetAppProp(TAppProp* a_Prop) = 0;
    virtual bool GetFireOnChangeEvents() const = 0;
    virtual void SetFireOnChangeEvents(bool a_Value) = 0;
    virtual TAWCSetValueBehavior GetExitErrorBehavior() const = 0;
    virtual void SetExitErrorBehavior(TAWCSetValueBehavior a_Value) = 0;
    virtual TAWCSetValueBehavior GetValidateErrorBehavior() const = 0;
    virtual void SetValidateErrorBehavior(TAWCSetValueBehavior a_Value) = 0;
    virtual TAWCSetValueBehavior GetChangeErrorBehavior() const = 0;
    virtual void SetChangeErrorBehavior(TAWCSetValueBehavior a_Value) = 0;
    virtual TAWCEmptyBehavior GetEmptyBehavior() const = 0;
    virtual void SetEmptyBehavior(TAWCEmptyBehavior a_Value) = 0;
    virtual TAWCInterface& GetAWCInterface() = 0;
    virtual void CopyDataToControl() = 0;
    virtual void CopyDataToAppProp() = 0;

protected:
    ~IObjectAwareControl() = default;
};

// A data-aware control serving as a grid's in-place editor.
class IInlineAWC : public vcl::IInterface
{
public:
    virtual void InitInline(vcl::TWinControl* a_Grid) = 0;
    virtual void DoneInline(vcl::TWinControl* a_Grid) = 0;
    // True when the host took the message.
    virtual bool HandleMessage(vcl::TMessage& a_Message) = 0;
    virtual bool HandleGetDlgCode(vcl::TMessage& a_Message) = 0;

protected:
    ~IInlineAWC() = default;
};

// The parent of in-place editors: it sees their keys first. A windowed host keeps its
// control's own KeyDown and KeyPress in scope with using-declarations.
class IInlineAWCHost : public vcl::IInterface
{
public:
    virtual void KeyDown(vcl::TMessage& a_Message, bool a_DroppedDown, bool& a_Handled) = 0;
    virtual void KeyPress(vcl::TMessage& a_Message, bool a_DroppedDown, bool& a_Handled) = 0;
    virtual void GetDlgCode(vcl::TMessage& a_Message, bool a_DroppedDown, bool& a_Handled) = 0;

protected:
    ~IInlineAWCHost() = default;
};

// The interface that a_Control implements; null when it has none (or for no control).
// No reference is counted.
IObjectAwareControl* ObjectAwareControlOf(vcl::TControl* a_Control);
IInlineAWC* InlineAWCOf(vcl::TControl* a_Control);
IInlineAWCHost* InlineAWCHostOf(vcl::TControl* a_Control);

class TAWCInterface : public TWexObject, public vcl::IInterface
{
public:
    // Unbound, SV_IGNORE everywhere, EB_DEFAULT, no events.
    explicit TAWCInterface(vcl::TWinControl* a_Control);
    // A property still bound loses the change handler.
    ~TAWCInterface() override;
    // The owning control's last call before it frees the link: the bound property loses
    // the change handler, then "<class>.Destroy: There are still references to
    // interface" while references remain, and EHarlowe when the handler could not come off.
    void BeforeDestruction();

    vcl::TWinControl* Control() const { return m_Control; }
    TAppProp* AppProp() const { return m_AppProp; }
    // "<class>.SafeGetAppProp : no AppProp" when unbound.
    TAppProp& SafeGetAppProp() const;
    // Moves the change handler to a_Prop (or drops it) and shows the new value.
    void SetAppProp(TAppProp* a_Prop);

    // OnCopyData when assigned, else the control's conversion.
    void CopyDataToControl();
    // Nothing unbound or for a read-only property.
    void CopyDataToAppProp();
    // Stores the empty control into a_Prop as EmptyBehavior says.
    void ApplyEmptyBehavior(TAppProp& a_Prop);
    // Applies a_Behavior to a_Prop; a property that refuses it fails
    // "<control class>.xxxBehavior property has a value that is not allowed".
    void SetPropValueAccording(TAppProp* a_Prop, TAWCSetValueBehavior a_Behavior);
    // SetPropValueAccording on the bound property; the control shows the result unless ignored.
    void ApplyErrorBehavior(TAWCSetValueBehavior a_Behavior);

    // The bound property's change handler.
    void PropHasChanged(vcl::TObject* a_Sender);
    // Installed as the control's enter, exit and change events.
    void DoEnter(vcl::TObject* a_Sender);
    void DoExit(vcl::TObject* a_Sender);
    void DoChange(vcl::TObject* a_Sender);

    // Asks the control; "TAWCInterface.QueryInterface: Control is nil" without one.
    vcl::HRESULT QueryInterface(const vcl::TGUID& a_Id, void** a_Object) override;
    int32_t _AddRef() override { return ++m_RefCount; }
    int32_t _Release() override { return --m_RefCount; }

    // Exempts the control from the initialisation check of form validation.
    virtual bool AllowsUninitialized() const { return false; }

    const TAWCNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TAWCNotifyEvent a_Event) { m_OnChange = std::move(a_Event); }
    const TAWCNotifyEvent& OnEnter() const { return m_OnEnter; }
    void SetOnEnter(TAWCNotifyEvent a_Event) { m_OnEnter = std::move(a_Event); }
    const TAWCNotifyEvent& OnBeforeExit() const { return m_OnBeforeExit; }
    void SetOnBeforeExit(TAWCNotifyEvent a_Event) { m_OnBeforeExit = std::move(a_Event); }
    const TAWCNotifyEvent& OnAfterExit() const { return m_OnAfterExit; }
    void SetOnAfterExit(TAWCNotifyEvent a_Event) { m_OnAfterExit = std::move(a_Event); }
    const TAWCCopyDataEvent& OnCopyData() const { return m_OnCopyData; }
    void SetOnCopyData(TAWCCopyDataEvent a_Event) { m_OnCopyData = std::move(a_Event); }
    const TAWCErrorEvent& OnError() const { return m_OnError; }
    void SetOnError(TAWCErrorEvent a_Event) { m_OnError = std::move(a_Event); }
    const TAWCAddItemEvent& OnAddItem() const { return m_OnAddItem; }
    void SetOnAddItem(TAWCAddItemEvent a_Event) { m_OnAddItem = std::move(a_Event); }
    TAWCSetValueBehavior ExitErrorBehavior() const { return m_ExitErrorBehavior; }
    void SetExitErrorBehavior(TAWCSetValueBehavior a_Value) { m_ExitErrorBehavior = a_Value; }
    TAWCSetValueBehavior ValidateErrorBehavior() const { return m_ValidateErrorBehavior; }
    void SetValidateErrorBehavior(TAWCSetValueBehavior a_Value) { m_ValidateErrorBehavior = a_Value; }
    TAWCSetValueBehavior ChangeErrorBehavior() const { return m_ChangeErrorBehavior; }
    void SetChangeErrorBehavior(TAWCSetValueBehavior a_Value) { m_ChangeErrorBehavior = a_Value; }
    bool FireOnChangeEvents() const { return m_FireOnChangeEvents; }
    void SetFireOnChangeEvents(bool a_Value) { m_FireOnChangeEvents = a_Value; }
    TAWCEmptyBehavior EmptyBehavior() const { return m_EmptyBehavior; }
    void SetEmptyBehavior(TAWCEmptyBehavior a_Value) { m_EmptyBehavior = a_Value; }

    // Shows the bound property's value in the control (nothing unbound).
    virtual void DoCopyDataToControl() = 0;
    // Stores the control's value into the bound property (nothing unbound).
    virtual void DoCopyDataToAppProp() = 0;

private:
    vcl::TNotifyEvent ChangedHandler() { return vcl::TNotifyEvent::Of<&TAWCInterface::PropHasChanged>(this); }
    // A refused value at a_Context: OnError, and the behaviour unless it was handled.
    void HandleValidateError(EWexValidate& a_Error, TAWCContext a_Context, TAWCSetValueBehavior a_Behavior);
    void CallNotify(const TAWCNotifyEvent& a_Event);

    int32_t m_RefCount = 1;
    vcl::TWinControl* m_Control;
    TAppProp* m_AppProp = nullptr;
    TAWCNotifyEvent m_OnChange;
    TAWCNotifyEvent m_OnEnter;
    TAWCNotifyEvent m_OnBeforeExit;
    TAWCNotifyEvent m_OnAfterExit;
    TAWCCopyDataEvent m_OnCopyData;
    TAWCErrorEvent m_OnError;
    TAWCAddItemEvent m_OnAddItem;
    TAWCSetValueBehavior m_ExitErrorBehavior = SV_IGNORE;
    TAWCSetValueBehavior m_ValidateErrorBehavior = SV_IGNORE;
    TAWCSetValueBehavior m_ChangeErrorBehavior = SV_IGNORE;
    bool m_FireOnChangeEvents = false;
    TAWCEmptyBehavior m_EmptyBehavior = EB_DEFAULT;
};
