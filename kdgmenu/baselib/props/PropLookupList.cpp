/*
 * Implements a text property whose descriptor carries a maximum length and a list of suggested
 * texts. The length is passed on to the database field definition and to the variant type, but no
 * value is measured against it here. A new text arrives directly or from a variant; empty text
 * gets its own treatment before the ordinary store.
 */
#include "PropLookupList.h"

#include "PropInteger.h"
#include "PropString.h"

TLookupPropDesc::TLookupPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                                 TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags,
                                 vcl::Variant a_Default, int32_t a_MaxLen, TLookupTexts a_List)
    : TAppPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj, a_Prop,
                   a_Flags, std::move(a_Default)),
      m_MaxLen(a_MaxLen), m_List(std::move(a_List))
{
}

void TLookupPropDesc::DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const
{
    // Here the length matters: it becomes the size given for the string field.
    a_Definer.DefineField(DBF_STRING, m_MaxLen, a_Arg, -1);
}

const TAppPropClass& TLookupPropDesc::GetPropClass() const
{
    static const TAppPropClass propClass("TLookupProp", CreatePropOf<TLookupProp>);
    return propClass;
}

vcl::TVarType TLookupPropDesc::GetVarType(int& a_Size) const
{
    // Text needs a size beside its type, so the output parameter is filled in; the caller's old
    // value is overwritten.
    a_Size = m_MaxLen;
    return vcl::varString;
}

void TLookupProp::Describe(TAppObj* a_AppObj, TPropSlot<TLookupProp>& a_Prop, const std::string& a_Name,
                           const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                           const vcl::Variant& a_Default, int32_t a_MaxLen, TLookupTexts a_List)
{
    GuardMethod("TLookupProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    VCL_ASSERT(a_Prop.Get() == nullptr, "TLookupProp.Describe: " + a_AppObj->ClassName() +
                                                            "." + a_Name + " is already allocated");
                    // The property goes into the slot first, because the descriptor below is built
                    // on that slot.
                    a_Prop.SetProp(std::make_unique<TLookupProp>(a_AppObj, nullptr));
                    // The list is moved out of the parameter through the by-reference capture, so
                    // it is gone from a_List afterwards.
                    NewPropDesc<TLookupPropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop,
                                                 a_Flags, a_Default, a_MaxLen, std::move(a_List))
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

const std::string& TLookupProp::GetValue() const
{
    // Reading an uninitialized or null property stops here, so callers test IsNull first if null
    // is possible.
    CheckTypedValue(*this);
    return m_Value;
}

bool TLookupProp::DoSetValue(const std::string& a_Text)
{
    // The condition asks whether a result is present, not whether it is true. A present result
    // means the text has been dealt with, and its bool is returned even when it is false; only an
    // absent result goes on to SetTypedValue.
    if (const auto changed = StoreEmptyAsNull(a_Text))
    {
        return *changed;
    }
    return SetTypedValue(m_Value, a_Text);
}

bool TLookupProp::DoSetAsVariant(const vcl::Variant& a_Value)
{
    // The converted text is kept in a local so that SetValue receives a finished string; a failed
    // conversion leaves through ConvertVariant before SetValue is called.
    const std::string text = ConvertVariant(
        this, ClassName(), vcl::Format("Het veld '%s' kan alleen tekst bevatten", GetName().c_str()),
        [&] { return a_Value.AsString(); });
    return SetValue(text);
}
