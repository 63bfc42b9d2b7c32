/*
 * Implements a foreign key whose value is text. The permitted length isn't given by the caller but
 * taken from the primary key of the referenced class, and validation, the database field and the
 * variant type all use that one number. ResolveReferencedDesc therefore has to run before those
 * methods can reflect the real key. Empty text gets separate treatment before the normal store.
 */
#include "PropFKString.h"

#include "App.h"
#include "PropString.h"
#include "WexLocale.h"

// Needs the referenced class to be described already, including its primary key; otherwise the
// first assertion or the second one fails.
void TFKStringPropDesc::ResolveReferencedDesc()
{
    const TAppObjDesc* referenced = GetAppObjDescByClass(GetContainedClass());
    VCL_ASSERT(referenced != nullptr, ClassName() + ".ResolveReferencedDesc: AppObjDesc not found");
    // The cast gives null when the primary key isn't text, and the assertion below reports that.
    const auto* primaryKey =
        dynamic_cast<const TStringPropDesc*>(referenced->GetPropDesc(referenced->GetPKPropNr()));
    VCL_ASSERT(primaryKey != nullptr, ClassName() + ".ResolveReferencedDesc: text primary key expected");
    m_KeyLength = primaryKey->GetMaxLen();
}

void TFKStringPropDesc::DoValidate(TAppProp& a_Prop) const
{
    // A key length of zero or less means no limit, so any text passes.
    if (a_Prop.IsNull() || m_KeyLength <= 0)
    {
        return;
    }
    const std::string& text = static_cast<TFKStringProp&>(a_Prop).GetValue();
    // Counts bytes, not characters. With a key length of 10, a text of 10 bytes passes and one of
    // 11 is refused.
    if (static_cast<int32_t>(text.size()) > m_KeyLength)
    {
        const std::string message = vcl::Format("De waarde \"%s\" is te lang voor het veld '%s'",
                                                text.c_str(), LocaleCase(GetDisplayName()).c_str());
        throw EWexValidate(ClassName(), "DoValidate", message, message, a_Prop.GetAppObj(), &a_Prop);
    }
}

bool TFKStringPropDesc::IsValidPKDesc(const TAppPropDesc* a_PropDesc) const
{
    return dynamic_cast<const TStringPropDesc*>(a_PropDesc) != nullptr;
}

void TFKStringPropDesc::DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const
{
    // The column gets the same length as the key it refers to, so each permitted key fits.
    a_Definer.DefineField(DBF_STRING, m_KeyLength, a_Arg, -1);
}

const TAppPropClass& TFKStringPropDesc::GetPropClass() const
{
    static const TAppPropClass propClass("TFKStringProp", CreatePropOf<TFKStringProp>);
    return propClass;
}

vcl::TVarType TFKStringPropDesc::GetVarType(int& a_Size) const
{
    a_Size = m_KeyLength;
    return vcl::varString;
}

void TFKStringProp::Describe(TAppObj* a_AppObj, TPropSlot<TFKStringProp>& a_Prop, const std::string& a_Name,
                             const std::string& a_Caption, const std::string& a_SecondCaption,
                             uint16_t a_Flags, const vcl::Variant& a_Default,
                             const std::string& a_FieldPrefix, const TAppObjClass* a_RefClass,
                             uint8_t a_DeleteFlags)
{
    GuardMethod("TFKStringProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    VCL_ASSERT(a_Prop.Get() == nullptr, "TFKStringProp.Describe: " + a_AppObj->ClassName() +
                                                            "." + a_Name + " is already allocated");
                    // Fills the slot before the description is made, as the description's
                    // constructor takes that slot.
                    a_Prop.SetProp(std::make_unique<TFKStringProp>(a_AppObj, nullptr));
                    NewPropDesc<TFKStringPropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop,
                                                   a_Flags, a_Default, a_FieldPrefix, a_RefClass,
                                                   a_DeleteFlags)
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

// Returns a reference to the stored text, so a later change of the property shows through it; copy
// the text if it has to outlast that.
const std::string& TFKStringProp::GetValue() const
{
    VCL_ASSERT(IsInitialized(), ClassName() + ".GetValue: " + "is not initialized");
    VCL_ASSERT(!IsNull(), ClassName() + ".GetValue: " + "is NULL");
    return m_Value;
}

bool TFKStringProp::DoSetValue(const std::string& a_Text)
{
    // Tests whether a result is present, not whether it is true: a present false means the text
    // was dealt with but nothing changed, and it must not be stored again below.
    if (const auto changed = StoreEmptyAsNull(a_Text))
    {
        return *changed;
    }
    return SetTypedValue(m_Value, a_Text);
}

bool TFKStringProp::DoSetAsVariant(const vcl::Variant& a_Value)
{
    const std::string text = ConvertVariant(
        this, ClassName(), vcl::Format("Het veld '%s' kan alleen tekst bevatten", GetName().c_str()),
        [&] { return a_Value.AsString(); });
    // Goes through SetValue, so an empty string from a variant meets the same empty-text rule as
    // one set directly.
    return SetValue(text);
}
