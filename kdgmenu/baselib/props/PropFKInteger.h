/*
 * Pairs a description for integer keys with the property that holds the key, building on the
 * generic foreign-key classes.
 */
#pragma once
// The foreign-key property with an integer key.

#include "PropContainer.h"
#include "PropTyped.h"

// The inherited constructors suffice, because this class adds type rules but no data.
class TFKIntegerPropDesc : public TGenericFKPropDesc
{
public:
    using TGenericFKPropDesc::TGenericFKPropDesc;
    APP_PROP_DESC_COPY(TFKIntegerPropDesc)

    bool IsValidDefaultType(vcl::TVarType a_Type) const override;
    bool IsValidPKDesc(const TAppPropDesc* a_PropDesc) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TFKIntegerPropDesc(const TFKIntegerPropDesc&) = default;
};

// The template receives this class, the foreign-key base and the value type; storage and SetValue
// are inherited.
class TFKIntegerProp : public TTypedProp<TFKIntegerProp, TGenericFKProp, int32_t>
{
public:
    using TTypedProp::TTypedProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TFKIntegerProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, const std::string& a_FieldPrefix,
                         const TAppObjClass* a_RefClass, uint8_t a_DeleteFlags);

    // Virtual, so a descendant can supply the key in another way.
    virtual int32_t GetValue() const;

protected:
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
};
