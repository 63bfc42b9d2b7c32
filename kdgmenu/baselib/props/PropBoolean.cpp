/*
 * Implements a yes/no property and its descriptor. The descriptor supplies the display texts, the
 * database field type and the property class, while the property holds the value and converts it
 * from and to text and variants. Describe ties the two together while an object class is being
 * described. Text that matches neither display text falls through to the base class, and every
 * change made here ends in SetValue.
 */
#include "PropBoolean.h"

#include "LocaleCompare.h"
#include "PropInteger.h"
#include "PropString.h"

TBooleanPropDesc::TBooleanPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                                   TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags,
                                   vcl::Variant a_Default, std::string a_TrueText, std::string a_FalseText)
    : TAppPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj, a_Prop,
                   a_Flags, std::move(a_Default)),
      m_TrueText(std::move(a_TrueText)), m_FalseText(std::move(a_FalseText))
{
}

bool TBooleanPropDesc::IsValidDefaultType(vcl::TVarType a_Type) const
{
    return a_Type == vcl::varBoolean || TAppPropDesc::IsValidDefaultType(a_Type);
}

void TBooleanPropDesc::DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const
{
    a_Definer.DefineField(DBF_BOOLEAN, -1, a_Arg, -1);
}

// One static instance serves all descriptors of this type and is made on the first call.
const TAppPropClass& TBooleanPropDesc::GetPropClass() const
{
    static const TAppPropClass propClass("TBooleanProp", CreatePropOf<TBooleanProp>);
    return propClass;
}

// The size argument is left untouched.
vcl::TVarType TBooleanPropDesc::GetVarType(int&) const
{
    return vcl::varBoolean;
}

// Fills the slot with a new property that has no descriptor yet, then creates the descriptor and
// adds it to the object description. A slot that is already filled fails the assertion, so a
// property is described once per object.
void TBooleanProp::Describe(TAppObj* a_AppObj, TPropSlot<TBooleanProp>& a_Prop, const std::string& a_Name,
                            const std::string& a_Caption, const std::string& a_SecondCaption,
                            uint16_t a_Flags, const vcl::Variant& a_Default, const std::string& a_TrueText,
                            const std::string& a_FalseText)
{
    GuardMethod("TBooleanProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    VCL_ASSERT(a_Prop.Get() == nullptr, "TBooleanProp.Describe: " + a_AppObj->ClassName() +
                                                            "." + a_Name + " is already allocated");
                    a_Prop.SetProp(std::make_unique<TBooleanProp>(a_AppObj, nullptr));
                    NewPropDesc<TBooleanPropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop,
                                                  a_Flags, a_Default, a_TrueText, a_FalseText)
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

bool TBooleanProp::GetValue() const
{
    CheckTypedValue(*this);
    return m_Value;
}

void TBooleanProp::SetAsString(const std::string& a_Text)
{
    // The true text is tested first, so if both texts are the same, that text sets true.
    if (a_Text == GetBooleanDesc()->GetTrueText())
    {
        SetValue(true);
    }
    else if (a_Text == GetBooleanDesc()->GetFalseText())
    {
        SetValue(false);
    }
    else
    {
        TAppProp::SetAsString(a_Text);
    }
}

void TBooleanProp::DoGetAsString(std::string& a_Text) const
{
    a_Text = m_Value ? GetBooleanDesc()->GetTrueText() : GetBooleanDesc()->GetFalseText();
}

// Reads through the virtual GetValue, so a derived class's override decides what is copied. The
// cast is unchecked: a_Other has to be a Boolean property, which is what IsAssignableFrom tests.
bool TBooleanProp::DoAssign(const TAppProp& a_Other)
{
    return SetValue(static_cast<const TBooleanProp&>(a_Other).GetValue());
}

// False sorts before true, as 0 against 1. The stored values are compared directly, without
// GetValue and its check.
int TBooleanProp::DoCompare(const TAppProp& a_Other, uint8_t) const
{
    return CompareInt(m_Value ? 1 : 0, static_cast<const TBooleanProp&>(a_Other).m_Value ? 1 : 0);
}

bool TBooleanProp::DoSetAsVariant(const vcl::Variant& a_Value)
{
    // The value is set only after the conversion has returned, so a conversion that throws leaves
    // the old value in place.
    const bool value = ConvertVariant(this, ClassName(),
                                      vcl::Format("\"%s\" is geen geldige logische waarde.\r\nHet veld '%s' "
                                                  "kan alleen een logische waarde bevatten",
                                                  vcl::VarToStr(a_Value).c_str(), GetName().c_str()),
                                      [&] { return a_Value.AsBoolean(); });
    return SetValue(value);
}

bool TBooleanProp::IsAssignableFrom(const TAppProp& a_Other) const
{
    return dynamic_cast<const TBooleanProp*>(&a_Other) != nullptr;
}
