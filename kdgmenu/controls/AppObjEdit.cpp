/*
 * Keeps an edit in step with one property of a borrowed object: a new object or PropRef refreshes
 * the maximum length, the text and the selection, in that order. The PropRef is resolved anew on
 * each refresh, so the object has to stay alive until another one or null replaces it.
 */
#include "AppObjEdit.h"

#include "PropLookupList.h"
#include "PropString.h"

TAppObjEdit::TAppObjEdit(vcl::TComponent* a_Owner) : vcl::TCustomEdit(a_Owner)
{
    PropRefClear(m_PropRef);
}

TAppObjEdit::~TAppObjEdit() noexcept(false)
{
    m_AppObj = nullptr;
}

void TAppObjEdit::SetAppObj(TAppObj* a_AppObj)
{
    m_AppObj = a_AppObj;
    Refresh();
}

void TAppObjEdit::SetPropRef(const TPropRef& a_PropRef)
{
    if (PropRefIsEqual(a_PropRef, m_PropRef))
    {
        return;
    }
    m_PropRef = a_PropRef;
    Refresh();
}

void TAppObjEdit::Refresh()
{
    UpdateMaxLength();
    UpdateText();
    SelectAll();
}

void TAppObjEdit::UpdateMaxLength()
{
    if (m_AppObj == nullptr)
    {
        return;
    }
    TAppProp* prop = nullptr;
    const TAppPropDesc* description = nullptr;
    // The length comes from the property's description and not from its value. A null description
    // leaves the former maximum in place.
    m_AppObj->GetPropByRefEx(m_PropRef, false, prop, description);
    if (const auto* text = dynamic_cast<const TStringPropDesc*>(description))
    {
        SetMaxLength(text->GetMaxLen());
    }
    else if (const auto* lookup = dynamic_cast<const TLookupPropDesc*>(description))
    {
        SetMaxLength(lookup->GetMaxLen());
    }
    else if (description != nullptr)
    {
        SetMaxLength(description->GetLength());
    }
}

void TAppObjEdit::UpdateText()
{
    std::string text;
    if (m_AppObj != nullptr)
    {
        if (const TAppProp* prop = m_AppObj->GetPropByRef(m_PropRef);
            prop != nullptr && prop->IsInitialized())
        {
            prop->FToString(text);
        }
    }
    SetText(text);
    SelectAll();
}
