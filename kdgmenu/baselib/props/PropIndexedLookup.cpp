/*
 * Implements a property that stores a position in a list of texts and shows the text found there.
 * The descriptor holds the list and the limits, and the property goes back to it whenever it needs
 * its text. Variants are read as whole numbers, so a value is set by position and not by text.
 */
#include "PropIndexedLookup.h"

#include "LocaleCompare.h"
#include "PropInteger.h"
#include "PropString.h"
#include "WexString.h"

TIndexedLookupPropDesc::TIndexedLookupPropDesc(std::string a_Name, std::string a_Caption,
                                               std::string a_SecondCaption, TAppObj* a_AppObj,
                                               TPropSlotBase& a_Prop, uint16_t a_Flags,
                                               vcl::Variant a_Default, int32_t a_Min, int32_t a_Max,
                                               TLookupTexts a_List)
    : TNumericPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj, a_Prop,
                       a_Flags, std::move(a_Default), a_Min, a_Max),
      m_List(std::move(a_List))
{
}

void TIndexedLookupPropDesc::DoValidate(TAppProp& a_Prop) const
{
    // Null is accepted as it is; GetValue below would assert on it.
    if (!a_Prop.IsNull())
    {
        // Checks the limits only, not the length of the list. With limits 0 to 5 and three texts,
        // position 4 passes here but raises the list error in DoGetAsString. The casts are exact,
        // since the constructor took the limits as int32_t.
        ValidateIntegerRange(*this, a_Prop, static_cast<TIndexedLookupProp&>(a_Prop).GetValue(),
                             static_cast<int32_t>(GetMinValue()), static_cast<int32_t>(GetMaxValue()),
                             "kleiner of gelijk");
    }
}

void TIndexedLookupPropDesc::DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const
{
    a_Definer.DefineField(DBF_INTEGER, -1, a_Arg, -1);
}

const TAppPropClass& TIndexedLookupPropDesc::GetPropClass() const
{
    static const TAppPropClass propClass("TIndexedLookupProp", CreatePropOf<TIndexedLookupProp>);
    return propClass;
}

vcl::TVarType TIndexedLookupPropDesc::GetVarType(int&) const
{
    return vcl::varInteger;
}

void TIndexedLookupProp::Describe(TAppObj* a_AppObj, TPropSlot<TIndexedLookupProp>& a_Prop,
                                  const std::string& a_Name, const std::string& a_Caption,
                                  const std::string& a_SecondCaption, uint16_t a_Flags,
                                  const vcl::Variant& a_Default, int32_t a_Min, int32_t a_Max,
                                  TLookupTexts a_List)
{
    GuardMethod("TIndexedLookupProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    VCL_ASSERT(a_Prop.Get() == nullptr,
                               "TIndexedLookupProp.Describe: " + a_AppObj->ClassName() + "." + a_Name +
                                   " is already allocated");
                    a_Prop.SetProp(std::make_unique<TIndexedLookupProp>(a_AppObj, nullptr));
                    // The lambda captures by reference, so this move empties the caller's
                    // parameter into the descriptor; a_List must not be read after it.
                    NewPropDesc<TIndexedLookupPropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop,
                                                        a_Flags, a_Default, a_Min, a_Max, std::move(a_List))
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

int32_t TIndexedLookupProp::GetValue() const
{
    CheckTypedValue(*this);
    return m_Value;
}

void TIndexedLookupProp::DoGetAsString(std::string& a_Text) const
{
    const TLookupTexts& list = GetLookupDesc()->GetList();
    // The order matters: the list must exist before its size is read, and a negative position must
    // be refused before the cast to size_t turns it into a huge index. For three texts, positions
    // 0 to 2 get through.
    if (!list || m_Value < 0 || m_Value >= static_cast<int32_t>(list->size()))
    {
        throw vcl::EListError(vcl::Format("List index out of bounds (%d)", m_Value));
    }
    // The entry passes through StripEscapeChar first, so the result need not equal the raw text in
    // the list.
    a_Text = StripEscapeChar('&', (*list)[static_cast<size_t>(m_Value)]);
}

bool TIndexedLookupProp::DoSetAsVariant(const vcl::Variant& a_Value)
{
    return SetValue(WholeNumberFromVariant(this, a_Value));
}
