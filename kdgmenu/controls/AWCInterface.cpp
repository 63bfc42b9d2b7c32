/*
 * Links a control to one property of an application object and carries the value both ways.
 * SetAppProp registers PropHasChanged with the property and shows its value; later changes come
 * back through that handler, while DoChange and DoExit store what the user entered. An OnCopyData
 * event replaces the control's own conversion in both directions. A value refused on change or
 * exit arrives as EWexValidate and goes to OnError first, then to the error behaviour.
 */
#include "AWCInterface.h"

IObjectAwareControl* ObjectAwareControlOf(vcl::TControl* a_Control)
{
    return dynamic_cast<IObjectAwareControl*>(a_Control);
}

IInlineAWC* InlineAWCOf(vcl::TControl* a_Control)
{
    return dynamic_cast<IInlineAWC*>(a_Control);
}

IInlineAWCHost* InlineAWCHostOf(vcl::TControl* a_Control)
{
    return dynamic_cast<IInlineAWCHost*>(a_Control);
}

TAWCInterface::TAWCInterface(vcl::TWinControl* a_Control) : m_Control(a_Control)
{
}

TAWCInterface::~TAWCInterface()
{
    // Already null after BeforeDestruction. Otherwise the handler comes off here, and a failure is
    // swallowed so that no exception leaves the destructor.
    if (m_AppProp != nullptr)
    {
        try
        {
            m_AppProp->RemoveOnChangedHandler(ChangedHandler());
        }
        catch (...)
        {
        }
    }
}

void TAWCInterface::BeforeDestruction()
{
    // The handler comes off first: the property must never call a freed link, also
    // when the check on leftover references fails.
    bool handlerRemoved = true;
    if (m_AppProp != nullptr)
    {
        try
        {
            m_AppProp->RemoveOnChangedHandler(ChangedHandler());
        }
        catch (...)
        {
            handlerRemoved = false;
        }
        m_AppProp = nullptr;
    }
    // The count starts at 1 and _Release frees nothing, so 1 means that _AddRef and _Release calls
    // balance. When this check fails, the EHarlowe below is not reached.
    VCL_ASSERT(m_RefCount == 1, ClassName() + ".Destroy: " + "There are still references to interface");
    if (!handlerRemoved)
    {
        const std::string name = m_Control != nullptr ? m_Control->Name() : std::string();
        throw EHarlowe(ClassName(), ".Destroy: ", "",
                       "Reference of " + name + " to connected AppProp not valid (anymore).\r\n" +
                           "Tip: Make sure appProp is disconnected before " + name + " is destroyed.");
    }
}

TAppProp& TAWCInterface::SafeGetAppProp() const
{
    VCL_ASSERT(m_AppProp != nullptr, ClassName() + ".SafeGetAppProp : no AppProp");
    return *m_AppProp;
}

void TAWCInterface::SetAppProp(TAppProp* a_Prop)
{
    if (m_AppProp != nullptr)
    {
        try
        {
            m_AppProp->RemoveOnChangedHandler(ChangedHandler());
        }
        catch (...)
        {
            const std::string name = m_Control != nullptr ? m_Control->Name() : std::string();
            // Raises before m_AppProp is replaced, so the link still points to the old property.
            VCL_ASSERT(false, ClassName() + ".SetAppProp: " +
                                  vcl::Format(
                                      "Cannot remove OnChangeHandler of '%s'; reference to AppProp not valid",
                                      name.c_str()));
        }
    }
    m_AppProp = a_Prop;
    // Unbinding leaves the control's display as it was. Binding the same property again first
    // removes the handler and then adds it back, so it is not registered twice.
    if (m_AppProp != nullptr)
    {
        m_AppProp->AddOnChangedHandler(ChangedHandler());
        CopyDataToControl();
    }
}

void TAWCInterface::CopyDataToControl()
{
    if (m_OnCopyData)
    {
        m_OnCopyData(m_Control, m_AppProp, false);
        return;
    }
    DoCopyDataToControl();
}

void TAWCInterface::CopyDataToAppProp()
{
    if (m_AppProp == nullptr || m_AppProp->GetPropDesc()->HasFlag(PF_READONLY))
    {
        return;
    }
    if (m_OnCopyData)
    {
        m_OnCopyData(m_Control, m_AppProp, true);
        return;
    }
    DoCopyDataToAppProp();
}

void TAWCInterface::ApplyEmptyBehavior(TAppProp& a_Prop)
{
    // Runs for every setting, so when the step below throws, the property is left cleared and not
    // with its old value.
    a_Prop.Clear();
    switch (m_EmptyBehavior)
    {
    case EB_UNINITIALIZE:
        a_Prop.Clear();
        break;
    case EB_NULL:
        a_Prop.SetNull();
        break;
    case EB_EMPTYSTRING:
        a_Prop.SetAsVariant(vcl::Variant(std::string()));
        break;
    case EB_CLEAR:
        a_Prop.SetEmptyValue();
        break;
    case EB_DEFAULT:
        a_Prop.SetDefault();
        break;
    }
}

void TAWCInterface::SetPropValueAccording(TAppProp* a_Prop, TAWCSetValueBehavior a_Behavior)
{
    VCL_ASSERT(a_Prop != nullptr, "Assertion failure");
    // Relies on SV_UNINITIALIZE being the last enumerator; one added after it would be rejected
    // here.
    VCL_ASSERT(a_Behavior <= SV_UNINITIALIZE, ClassName() + ".SetPropValueAccording: invalid behavior");
    bool refused = false;
    try
    {
        switch (a_Behavior)
        {
        case SV_CLEAR:
            a_Prop->SetEmptyValue();
            break;
        case SV_IGNORE:
            break;
        case SV_NULLIFY:
            a_Prop->SetNull();
            break;
        case SV_UNINITIALIZE:
            a_Prop->Clear();
            break;
        }
    }
    catch (...)
    {
        refused = true;
    }
    // Replaces whatever the property threw with one message that names the control's class.
    VCL_ASSERT(!refused, m_Control->ClassName() + ".xxxBehavior property has a value that is not allowed");
}

void TAWCInterface::ApplyErrorBehavior(TAWCSetValueBehavior a_Behavior)
{
    SetPropValueAccording(m_AppProp, a_Behavior);
    if (a_Behavior != SV_IGNORE)
    {
        // Calls the control's conversion directly, so OnCopyData does not run here. SV_IGNORE
        // skips this, which leaves the refused input in the control.
        DoCopyDataToControl();
    }
}

void TAWCInterface::PropHasChanged(vcl::TObject* a_Sender)
{
    const TAppProp& prop = SafeGetAppProp();
    // Compares addresses: only the property bound at this moment may notify the link.
    VCL_ASSERT(a_Sender == static_cast<const vcl::TObject*>(&prop),
               ClassName() + ".PropHasChanged: different prop");
    CopyDataToControl();
}

void TAWCInterface::CallNotify(const TAWCNotifyEvent& a_Event)
{
    if (a_Event)
    {
        a_Event(m_Control, m_AppProp);
    }
}

void TAWCInterface::HandleValidateError(EWexValidate& a_Error, TAWCContext a_Context,
                                        TAWCSetValueBehavior a_Behavior)
{
    bool handled = false;
    if (m_OnError)
    {
        m_OnError(a_Error, m_Control, m_AppProp, a_Context, handled);
    }
    if (!handled)
    {
        ApplyErrorBehavior(a_Behavior);
    }
}

void TAWCInterface::DoEnter(vcl::TObject*)
{
    GuardMethod(ClassName(), "DoEnter", "Unhandled exception", [&] { CallNotify(m_OnEnter); });
}

void TAWCInterface::DoChange(vcl::TObject*)
{
    try
    {
        // An OnChange handler takes over the storing. Without one, a change is stored at once only
        // when m_FireOnChangeEvents is set; otherwise the value waits for DoExit.
        if (m_OnChange)
        {
            m_OnChange(m_Control, m_AppProp);
        }
        else if (m_FireOnChangeEvents)
        {
            CopyDataToAppProp();
        }
    }
    catch (EWexValidate& error)
    {
        GuardMethod(ClassName(), "DoChange", "Unhandled exception",
                    [&] { HandleValidateError(error, CTX_CHANGE, m_ChangeErrorBehavior); });
    }
}

void TAWCInterface::DoExit(vcl::TObject*)
{
    const auto guarded = [this](auto&& a_Body)
    { GuardMethod(ClassName(), ".DoExit: ", "Unhandled exception", a_Body); };
    guarded([&] { CallNotify(m_OnBeforeExit); });
    // A refused value does not cut the exit short: once it has been dealt with, OnAfterExit still
    // runs. Any other exception leaves at once, without that event.
    try
    {
        CopyDataToAppProp();
    }
    catch (EWexValidate& error)
    {
        guarded([&] { HandleValidateError(error, CTX_EXIT, m_ExitErrorBehavior); });
    }
    guarded([&] { CallNotify(m_OnAfterExit); });
}

vcl::HRESULT TAWCInterface::QueryInterface(const vcl::TGUID& a_Id, void** a_Object)
{
    VCL_ASSERT(m_Control != nullptr, "TAWCInterface.QueryInterface: Control is nil");
    // The control answers, not this link, and the reference is counted on the interface found. The
    // lambda is generic so that each pointer keeps its exact interface type; the address stored
    // through the void pointer depends on it.
    const auto answer = [a_Object](auto* a_Found)
    {
        *a_Object = a_Found;
        if (a_Found == nullptr)
        {
            return vcl::E_NOINTERFACE;
        }
        a_Found->_AddRef();
        return vcl::S_OK;
    };
    // A request for the plain IInterface gets the same pointer as one for IObjectAwareControl.
    if (a_Id == IID_IObjectAwareControl || a_Id == vcl::IID_IInterface)
    {
        return answer(dynamic_cast<IObjectAwareControl*>(m_Control));
    }
    if (a_Id == IID_IInlineAWC)
    {
        return answer(dynamic_cast<IInlineAWC*>(m_Control));
    }
    if (a_Id == IID_IInlineAWCHost)
    {
        return answer(dynamic_cast<IInlineAWCHost*>(m_Control));
    }
    *a_Object = nullptr;
    return vcl::E_NOINTERFACE;
}
