/*
 * Moves values from the data-aware controls of a form into an application object and validates
 * them. AWC_ValidateControls2 stores the active control's value, then those of the controls under
 * a_Control, and then has AWC_DoValidateControls2 check them. CollectAWControls supplies the
 * controls for the last two steps, and PropOfRoot skips those bound to another root object, so one
 * form can show several objects.
 */
#include "AWCControls.h"

#include "CorvantaMessages.h"
#include "DbExceptions.h"
#include "WexMessages.h"

#include "vcl/Form.h"

namespace
{
// The data-aware control's property when it belongs to a_Root; else null.
TAppProp* PropOfRoot(IObjectAwareControl& a_Control, const TAppObj* a_Root)
{
    TAppProp* prop = a_Control.GetAppProp();
    return prop != nullptr && prop->GetRootAppObj() == a_Root ? prop : nullptr;
}

// a_Control must be data-aware and bound, as controls that passed CollectAWControls and PropOfRoot
// are: the link is used unchecked at the end, and ApplyErrorBehavior asserts a bound property.
void ShowValidateError(vcl::TControl* a_Control, const EWexValidate& a_Error)
{
    VCL_ASSERT(a_Control != nullptr, "Assertion failure");
    std::string text;
    TranslateWexException(&a_Error, text);
    ShowWarningMessage(text, mdbOK);
    a_Control->SetVisible(true);
    if (auto* windowed = dynamic_cast<vcl::TWinControl*>(a_Control))
    {
        if (vcl::TForm* form = vcl::GetParentForm(windowed))
        {
            form->SetActiveControl(windowed);
        }
    }
    IObjectAwareControl* aware = ObjectAwareControlOf(a_Control);
    aware->GetAWCInterface().ApplyErrorBehavior(aware->GetValidateErrorBehavior());
}

// Raises EWexValidate when the control's property must be, and is not, assigned.
void CheckInitialized(IObjectAwareControl& a_Control, TAppProp& a_Prop)
{
    if (a_Control.GetAWCInterface().AllowsUninitialized() || a_Prop.IsInitialized())
    {
        return;
    }
    std::string userText;
    GetMessage_FieldMustHaveValue(&a_Prop, userText);
    throw EWexValidate(
        "", "AWC_DoValidateControls2: ",
        vcl::Format(" Field '%s' cannot be nil", a_Prop.GetPropDesc()->GetDisplayName().c_str()), userText,
        a_Prop.GetRootAppObj(), &a_Prop);
}
} // namespace

// a_List is not emptied first, and the filter runs over the whole list, so entries the caller put
// there are dropped too when they do not qualify. A control that is not windowed adds nothing.
void CollectAWControls(TControlList& a_List, vcl::TControl* a_Control, bool a_DirectOnly)
{
    VCL_ASSERT(a_Control != nullptr, "Assertion failure");
    if (auto* windowed = dynamic_cast<vcl::TWinControl*>(a_Control))
    {
        std::vector<vcl::TWinControl*> ordered;
        windowed->GetTabOrderList(ordered);
        for (vcl::TWinControl* control : ordered)
        {
            a_List.Add(control);
        }
    }
    // Counting down keeps the index right while deleting: removing index 2 moves the entry at 3,
    // already examined, to 2, and the loop goes on at 1.
    for (int i = a_List.Count() - 1; i >= 0; --i)
    {
        vcl::TControl* control = a_List.Items(i);
        if ((a_DirectOnly && control->Parent() != a_Control) || ObjectAwareControlOf(control) == nullptr)
        {
            a_List.Delete(i);
        }
    }
}

void CopyControlsToAppObj(vcl::TWinControl* a_Control, TAppObj* a_AppObj)
{
    VCL_ASSERT(a_Control != nullptr, "Assertion failure");
    VCL_ASSERT(a_AppObj != nullptr, "Assertion failure");
    const TAppObj* root = a_AppObj->GetRootAppObj();
    TControlList list;
    CollectAWControls(list, a_Control, false);
    for (int i = 0; i < list.Count(); ++i)
    {
        IObjectAwareControl& control = *ObjectAwareControlOf(list.Items(i));
        if (PropOfRoot(control, root) != nullptr)
        {
            // An exception from a control ends the loop; values copied before it stay in the
            // object.
            control.CopyDataToAppProp();
        }
    }
}

bool AWC_DoValidateControls2(vcl::TWinControl* a_Control, TAppObj* a_AppObj)
{
    VCL_ASSERT(a_Control != nullptr && a_AppObj != nullptr,
               "AWC_DoValidateControls2:  Parameter cannot be nil");
    const TAppObj* root = a_AppObj->GetRootAppObj();
    TControlList list;
    CollectAWControls(list, a_Control, false);
    for (int i = 0; i < list.Count(); ++i)
    {
        vcl::TControl* control = list.Items(i);
        IObjectAwareControl& aware = *ObjectAwareControlOf(control);
        TAppProp* prop = PropOfRoot(aware, root);
        if (prop == nullptr)
        {
            continue;
        }
        try
        {
            CheckInitialized(aware, *prop);
        }
        catch (EWexValidate& error)
        {
            // An exception from OnError or from the warning passes this guard and reaches the
            // caller instead of the false result.
            GuardMethod("", "AWC_DoValidateControls2: ", "Unhandled exception",
                        [&]
                        {
                            bool handled = false;
                            if (const TAWCErrorEvent& onError = aware.GetOnError())
                            {
                                onError(error, control, prop, CTX_VALIDATE, handled);
                            }
                            if (!handled)
                            {
                                ShowValidateError(control, error);
                            }
                        });
            // A handled error still ends the validation with false; OnError only replaces the
            // warning and the error behaviour.
            return false;
        }
    }
    return true;
}

bool AWC_ValidateControls2(vcl::TWinControl* a_Control, TAppObj* a_AppObj)
{
    VCL_ASSERT(a_Control != nullptr, "AWC_ValidateControls2:  Parameter cannot be nil");
    VCL_ASSERT(a_AppObj != nullptr, "Assertion failure");
    auto* form = dynamic_cast<vcl::TForm*>(a_Control);
    if (form == nullptr)
    {
        form = vcl::GetParentForm(a_Control);
    }
    if (form != nullptr && form->ActiveControl() != nullptr)
    {
        // The user may still be in this control, so its exit event need not have stored the value
        // yet. Neither its root nor its place under a_Control is checked.
        CopyValueToAppProp(form->ActiveControl());
    }
    CopyControlsToAppObj(a_Control, a_AppObj);
    return AWC_DoValidateControls2(a_Control, a_AppObj);
}

void AWC_DisconnectControls(vcl::TWinControl* a_Control)
{
    VCL_ASSERT(a_Control != nullptr, "AWC_DisconnectControls:  Parameter cannot be nil");
    // Walks the direct children and not the tab order list, which yields windowed controls only,
    // so data-aware controls without a window are unbound as well. a_Control itself keeps its
    // binding.
    for (int i = 0; i < a_Control->ControlCount(); ++i)
    {
        vcl::TControl* child = a_Control->Controls(i);
        if (IObjectAwareControl* aware = ObjectAwareControlOf(child))
        {
            aware->SetAppProp(nullptr);
        }
        else if (auto* windowed = dynamic_cast<vcl::TWinControl*>(child))
        {
            AWC_DisconnectControls(windowed);
        }
    }
}

void CopyValueToAppProp(vcl::TWinControl* a_Control)
{
    VCL_ASSERT(a_Control != nullptr, "CopyValueToAppProp:  Parameter cannot be nil");
    IObjectAwareControl* aware = ObjectAwareControlOf(a_Control);
    if (aware == nullptr)
    {
        return;
    }
    try
    {
        aware->CopyDataToAppProp();
    }
    catch (EWexValidate&)
    {
        // Caught apart from the rest so that no context piece is added to the validation message.
        throw;
    }
    catch (...)
    {
        AddExceptionContext("", "CopyValueToAppProp: ", "");
        throw;
    }
}
