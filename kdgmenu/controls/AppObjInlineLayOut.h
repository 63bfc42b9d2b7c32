#pragma once
// IAppObjInlineLayOut: what an application object implements to steer the in-place
// editors of a data-aware grid itself: the editor class per property, the editor's
// preparation, and hooks around connecting, showing, hiding and disconnecting it.
// Objects without it get their editors from the control layouts.

#include "LayOut.h"

#include "vcl/Interface.h"

constexpr vcl::TGUID IID_IAppObjInlineLayOut = {
    0x5A1E0C04, 0x7D1B, 0x4C2A, {0x9B, 0x10, 0x3E, 0x51, 0xA0, 0x0C, 0x17, 0x74}};

// Kinds that GetEditorClass answers.
constexpr int IEK_LAYOUT = 0;
constexpr int IEK_NONE = 1;

class IAppObjInlineLayOut : public vcl::IInterface
{
public:
    // a_Kind IEK_LAYOUT lets the layout choose, IEK_NONE gives no editor, any other
    // value uses a_Class.
    virtual void GetEditorClass(TAppProp* a_Prop, const TAWControlClass*& a_Class, int& a_Kind) = 0;
    virtual void InitEditor(vcl::TWinControl* a_Editor, TAppProp* a_Prop) = 0;
    // May change the editor class and the property about to be edited.
    virtual void CheckEditor(const TAWControlClass*& a_Class, TAppProp*& a_Prop) = 0;
    virtual void BeforeConnect(vcl::TWinControl* a_Editor, TAppProp* a_Prop) = 0;
    virtual void AfterConnect(vcl::TWinControl* a_Editor, TAppProp* a_Prop) = 0;
    virtual void BeforeShow(vcl::TWinControl* a_Editor, TAppProp* a_Prop) = 0;
    virtual void AfterShow(vcl::TWinControl* a_Editor, TAppProp* a_Prop) = 0;
    virtual void BeforeHide(vcl::TWinControl* a_Editor, TAppProp* a_Prop) = 0;
    virtual void AfterHide(vcl::TWinControl* a_Editor, TAppProp* a_Prop) = 0;
    virtual void BeforeDisconnect(vcl::TWinControl* a_Editor, TAppProp* a_Prop) = 0;
    virtual void AfterDisconnect(vcl::TWinControl* a_Editor, TAppProp* a_Prop) = 0;

protected:
    ~IAppObjInlineLayOut() = default;
};

// The interface that a_AppObj implements; null when it has none. No reference is counted.
inline IAppObjInlineLayOut* AppObjInlineLayOutOf(TAppObj* a_AppObj)
{
    return dynamic_cast<IAppObjInlineLayOut*>(a_AppObj);
}
