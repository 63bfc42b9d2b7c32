#pragma once
// The form-level procedures over data-aware controls: collect them in tab order, copy
// their values into an object, validate them against it (the first failure warns the
// user and takes the focus) and unbind them all before the objects shown are freed.

#include "AWCInterface.h"

#include "vcl/List.h"

// A list of controls that it does not own.
class TControlList : public vcl::TList
{
public:
    vcl::TControl* Items(int a_Index) const { return static_cast<vcl::TControl*>(Get(a_Index)); }
};

// The data-aware controls under a_Control in tab order (its direct children only with
// a_DirectOnly).
void CollectAWControls(TControlList& a_List, vcl::TControl* a_Control, bool a_DirectOnly);
// Every control under a_Control bound to a property of a_AppObj's root object stores its value.
void CopyControlsToAppObj(vcl::TWinControl* a_Control, TAppObj* a_AppObj);
// False at the first control bound to a_AppObj's root that holds an unassigned
// property or refuses its value; that control warns, takes the focus and applies its
// ValidateErrorBehavior (unless its OnError handles it); the rest are not examined.
bool AWC_DoValidateControls2(vcl::TWinControl* a_Control, TAppObj* a_AppObj);
// The form's entry: the active control's value, then every control's, then the validation.
bool AWC_ValidateControls2(vcl::TWinControl* a_Control, TAppObj* a_AppObj);
// Unbinds every data-aware control under a_Control; not inside data-aware controls.
void AWC_DisconnectControls(vcl::TWinControl* a_Control);
// A data-aware a_Control stores its value; its EWexValidate passes unchanged.
void CopyValueToAppProp(vcl::TWinControl* a_Control);
