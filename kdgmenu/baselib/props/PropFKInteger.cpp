/*
 * Supplies the integer-specific parts of a foreign key: which default types and primary keys fit,
 * the database type and the conversion from a variant. The reference to the other class and its
 * delete flags are passed on to the generic foreign-key description.
 */
#include "PropFKInteger.h"

#include "LocaleCompare.h"
#include "PropInteger.h"
#include "PropString.h"

bool TFKIntegerPropDesc::IsValidDefaultType(vcl::TVarType a_Type) const
{
    // The smaller integer types are accepted as well, since their values fit in the 32-bit key.
    return TAppPropDesc::IsValidDefaultType(a_Type) || a_Type == vcl::varSmallint ||
           a_Type == vcl::varInteger || a_Type == vcl::varByte;
}

bool TFKIntegerPropDesc::IsValidPKDesc(const TAppPropDesc* a_PropDesc) const
{
    // A null description gives false, as dynamic_cast returns null for it. Descendants of the
    // integer description are accepted.
    return dynamic_cast<const TIntegerPropDesc*>(a_PropDesc) != nullptr;
}

void TFKIntegerPropDesc::DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const
{
    a_Definer.DefineField(DBF_INTEGER, -1, a_Arg, -1);
}

const TAppPropClass& TFKIntegerPropDesc::GetPropClass() const
{
    static const TAppPropClass propClass("TFKIntegerProp", CreatePropOf<TFKIntegerProp>);
    return propClass;
}

vcl::TVarType TFKIntegerPropDesc::GetVarType(int&) const
{
    return vcl::varInteger;
}

void TFKIntegerProp::Describe(TAppObj* a_AppObj, TPropSlot<TFKIntegerProp>& a_Prop, const std::string& a_Name,
                              const std::string& a_Caption, const std::string& a_SecondCaption,
                              uint16_t a_Flags, const vcl::Variant& a_Default,
                              const std::string& a_FieldPrefix, const TAppObjClass* a_RefClass,
                              uint8_t a_DeleteFlags)
{
    GuardMethod("TFKIntegerProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    // Stops a second description of the same slot before its property is replaced.
                    VCL_ASSERT(a_Prop.Get() == nullptr, "TFKIntegerProp.Describe: " + a_AppObj->ClassName() +
                                                            "." + a_Name + " is already allocated");
                    a_Prop.SetProp(std::make_unique<TFKIntegerProp>(a_AppObj, nullptr));
                    NewPropDesc<TFKIntegerPropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop,
                                                    a_Flags, a_Default, a_FieldPrefix, a_RefClass,
                                                    a_DeleteFlags)
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

int32_t TFKIntegerProp::GetValue() const
{
    // The check comes before the read, so that a property without a usable value isn't read as a
    // key.
    CheckTypedValue(*this);
    return m_Value;
}

bool TFKIntegerProp::DoSetAsVariant(const vcl::Variant& a_Value)
{
    // The conversion runs inside ConvertVariant, which has the field's message at hand for a
    // failure; SetValue is reached only with a converted number.
    const int32_t value = ConvertVariant(
        this, ClassName(),
        vcl::Format("\"%s\" is geen geldig getal.\r\nHet veld '%s' kan alleen een geheel getal bevatten",
                    vcl::VarToStr(a_Value).c_str(), GetName().c_str()),
        [&] { return a_Value.AsInteger(); });
    return SetValue(value);
}
